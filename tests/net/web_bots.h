/*
 * Plays one browser seat by reacting to signals: an opened socket sends the Hello, and each binary
 * frame is kept, decoded and, where it is a message the bot knows, turned into state that a test
 * reads. A Round or Board message prompts at most one guess, so the bot advances only as the host
 * sends boards. The test must set autoPlay and greet before the events that read them, and let the
 * event loop run.
 */
#pragma once

// A browser player as the tests and the bench script it: a WebSocket to the host's page that
// greets and guesses with the protocol's messages, one binary frame each, like the page does.

#include "core/net_message.h"
#include "net/web_gate.h"

#include <QWebSocket>
#include <memory>

namespace qx::test {

inline QUrl webSocketUrl(const WebGate &gate, const QString &room)
{
    return QUrl(QStringLiteral("ws://127.0.0.1:%1/ws?room=%2").arg(gate.port()).arg(room));
}

// An Origin is scheme, host and port with no path, so there is no slash at the end.
inline QString pageOrigin(const WebGate &gate)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(gate.port());
}

class WebBot : public QObject {
public:
    WebBot(const QString &name, const QString &keys, QObject *parent = nullptr)
        : QObject(parent), m_name(name), m_keys(keys)
    {
    }
    // The page's own origin unless told another, as a browser sends it.
    void join(const WebGate &gate, const QString &origin = {}, const QString &room = {})
    {
        socket = std::make_unique<QWebSocket>(origin.isEmpty() ? pageOrigin(gate) : origin);
        // The signals are connected before open, so that the opening can't be missed.
        connectSocket();
        socket->open(webSocketUrl(gate, room.isEmpty() ? gate.roomCode() : room));
    }
    void sendMessage(const NetMessage &m) { socket->sendBinaryMessage(encodeMessage(m)); }

    std::unique_ptr<QWebSocket> socket;
    bool joined = false, closed = false;
    int roundsEnded = 0;
    BoardView board;
    QString phrase;
    QList<QByteArray> frames;
    bool autoPlay = true;
    bool greet = true;  // the greeting as soon as the WebSocket opens

private:
    void connectSocket()
    {
        QWebSocket *s = socket.get();
        connect(s, &QWebSocket::connected, this, [this] {
            if (!greet)
                return;
            NetMessage hello;
            hello.type = NetType::Hello;
            hello.version = kNetProtocolVersion;
            hello.text = m_name;
            sendMessage(hello);
        });
        connect(s, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &frame) {
            // Kept before decoding, so the tests also see a frame that is no message.
            frames << frame;
            const std::optional<NetMessage> m = decodeMessage(frame);
            if (!m)
                return;
            if (m->type == NetType::Welcome)
                joined = true;
            if (m->type == NetType::Round || m->type == NetType::Board) {
                if (m->type == NetType::Round) {
                    m_next = 0;
                    m_round = m->number;
                }
                board = m->view;
                play();
            }
            if (m->type == NetType::RoundEnd) {
                board = m->view;
                phrase = m->text;
                ++roundsEnded;
            }
        });
        connect(s, &QWebSocket::disconnected, this, [this] { closed = true; });
    }
    void play()
    {
        // With the keys "EA", the Round sends E, the next Board in play sends A, and later boards
        // send nothing; empty keys never guess.
        if (!autoPlay || board.state != RoundState::Playing || m_next >= m_keys.size())
            return;
        NetMessage guess;
        guess.type = NetType::Guess;
        guess.number = m_round;
        guess.text = QString(m_keys.at(m_next++));
        sendMessage(guess);
    }
    QString m_name, m_keys;
    int m_next = 0;
    int m_round = 0;
};

}  // namespace qx::test

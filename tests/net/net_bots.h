#pragma once

// Honest players for the network tests: each guesses the next key of its own order whenever
// the host answered the last one, so a round plays itself out as fast as the loopback goes.

#include "net/net_client.h"
#include "net/net_host.h"

#include <QtEndian>

#include <QtTest>
#include <memory>
#include <vector>

namespace qx::test {

// Waits in a real event loop: QTest::qWaitFor sleeps 10 ms between its turns, which would
// add that to every hop of a message and hide how fast the host answers.
template <typename Predicate>
bool waitUntil(Predicate done, int timeoutMs)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check, deadline;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(2);
    deadline.setSingleShot(true);
    deadline.start(timeoutMs);
    loop.exec();
    return done();
}

class Bot : public QObject {
public:
    Bot(const QString &name, const QString &keys, QObject *parent = nullptr) : QObject(parent), m_name(name), m_keys(keys)
    {
        connect(&client, &NetClient::roundStarted, this, [this] {
            m_next = 0;
            step();
        });
        connect(&client, &NetClient::boardChanged, this, [this] {
            boardBeforeEnd = client.board();
            step();
        });
        connect(&client, &NetClient::roundEnded, this, [this] { ++roundsEnded; });
        // Everything the host sent, as it came.
        connect(&client, &NetClient::received, this, [this](const QByteArray &b) { bytes += b; });
    }
    void join(quint16 port) { client.join(QHostAddress::LocalHost, port, m_name); }
    // An answer typed instead of the next key, once this many keys were tried.
    QString answerAfter;
    int answerAt = -1;
    // A pause before each key, as a person takes.
    int delayMs = 0;

    NetClient client;
    int roundsEnded = 0;
    BoardView boardBeforeEnd;
    QByteArray bytes;

private:
    void step()
    {
        if (delayMs > 0)
            QTimer::singleShot(delayMs, this, [this] { play(); });
        else
            play();
    }
    void play()
    {
        if (!client.roundOpen() || client.board().state != RoundState::Playing)
            return;
        if (m_next == answerAt) {
            ++m_next;
            client.answer(answerAfter);
        } else if (m_next < m_keys.size()) {
            client.guess(QString(m_keys.at(m_next++)));
        }
    }
    QString m_name, m_keys;
    int m_next = 0;
};

// The keys in an order of the bot's own: the alphabet turned by `shift`.
// The stream cut into its frames, each with its header, without reading any message.
inline QList<QByteArray> rawFrames(const QByteArray &stream)
{
    QList<QByteArray> frames;
    qsizetype at = 0;
    while (at + kFrameHeaderBytes <= stream.size()) {
        const qsizetype length = qFromBigEndian<quint32>(stream.constData() + at);
        frames << stream.mid(at, kFrameHeaderBytes + length);
        at += kFrameHeaderBytes + length;
    }
    return frames;
}

inline QString keyOrder(int shift)
{
    const QString all = QStringLiteral("EAOSRNIDLCTUMPBGVYQHFZJÑXKW0123456789");
    return all.mid(shift % all.size()) + all.left(shift % all.size());
}

inline std::vector<std::unique_ptr<Bot>> joinBots(int n, quint16 port, const QString &prefix = QStringLiteral("Jugador"))
{
    std::vector<std::unique_ptr<Bot>> bots;
    for (int i = 0; i < n; ++i) {
        bots.push_back(std::make_unique<Bot>(prefix + QString::number(i + 1), keyOrder(i * 5)));
        bots.back()->join(port);
    }
    return bots;
}

inline bool allJoined(const std::vector<std::unique_ptr<Bot>> &bots)
{
    for (const auto &b : bots) {
        if (!b->client.isJoined())
            return false;
    }
    return true;
}

inline bool allEnded(const std::vector<std::unique_ptr<Bot>> &bots, int rounds)
{
    for (const auto &b : bots) {
        if (b->roundsEnded < rounds)
            return false;
    }
    return true;
}

}  // namespace qx::test

#pragma once

#include "core/net_message.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>

class QTcpSocket;

// A player's side of a game across computers: it greets the host, sends keys and answers,
// and keeps the board as the host last sent it. The host's bytes pass the same reader and
// limits as a player's do at the host: a host that sends garbage is left.

namespace qx {

class NetClient : public QObject {
    Q_OBJECT
public:
    explicit NetClient(QObject *parent = nullptr);
    ~NetClient() override;

    void join(const QHostAddress &address, quint16 port, const QString &name);
    void leave();
    bool isJoined() const { return m_playerId > 0; }
    int playerId() const { return m_playerId; }

    void guess(const QString &key);
    void answer(const QString &typed);
    void ping(int token);
    // How often the client shows it is still there (the host drops the silent).
    void setKeepAliveMs(int ms) { m_keepAlive.setInterval(ms); }
    // A host not heard from for this long is gone, as one that closed: it answers every ping,
    // so a live host is heard at least once per keep-alive. Checked at each keep-alive, the
    // loss is known within this limit plus one keep-alive (15 s + 5 s: the host's own 20 s).
    void setSilenceLimitMs(int ms) { m_silenceMs = ms; }

    int roundNumber() const { return m_round; }
    QString topic() const { return m_topic; }
    int seconds() const { return m_seconds; }
    bool roundOpen() const { return m_roundOpen; }
    const BoardView &board() const { return m_board; }
    // The key the last board answered (empty: an answer, or no key).
    QString judgedKey() const { return m_judged; }
    QString phrase() const { return m_phrase; }  // only once the round ended

Q_SIGNALS:
    void joined();
    void refused(qx::RefusedReason reason);
    void roundStarted();
    void boardChanged();
    void roundEnded();
    void pong(int token);
    void left(const QString &why);
    // Every byte the host sent, as it came (for a look at the traffic).
    void received(const QByteArray &bytes);

private:
    void read();
    void handle(const NetMessage &m);
    void send(const NetMessage &m);
    void lost(const QString &why);

    QTcpSocket *m_socket = nullptr;
    MessageReader m_reader;
    QTimer m_keepAlive;
    QElapsedTimer m_heard;  // since the host's last bytes
    int m_silenceMs = 15000;
    QString m_name;
    int m_playerId = 0;
    int m_round = 0;
    QString m_topic;
    int m_seconds = 0;
    bool m_roundOpen = false;
    BoardView m_board;
    QString m_judged;
    QString m_phrase;
};

}  // namespace qx

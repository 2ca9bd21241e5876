#pragma once

#include "core/net_message.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <vector>

class QTcpSocket;

// A player's side of a game across computers: it greets the host, sends keys and answers,
// and keeps the board as the host last sent it. The host's bytes pass the same reader and
// limits as a player's do at the host: a host that sends garbage is left. A link that drops
// once joined is taken up again by itself with the seat's token, for as long as the host keeps
// the seat; keys pressed meanwhile wait and go once the seat is back.

namespace qx {

class NetClient : public QObject {
    Q_OBJECT
public:
    explicit NetClient(QObject *parent = nullptr);
    ~NetClient() override;

    // A token from an earlier welcome asks for that seat back instead of a new one.
    void join(const QHostAddress &address, quint16 port, const QString &name, const QByteArray &token = {});
    QByteArray seatToken() const { return m_token; }
    // Leaves for good: the seat's token is forgotten and nothing reconnects.
    void leave();
    bool isJoined() const { return m_playerId > 0; }
    bool isReconnecting() const { return m_reconnecting; }
    int playerId() const { return m_playerId; }

    void guess(const QString &key);
    void answer(const QString &typed);
    void ping(int token);
    // How often the client shows it is still there (the host drops the silent).
    void setKeepAliveMs(int ms) { m_keepAlive.setInterval(ms); }
    // A host not heard for this long (not even a pong) is taken for gone: the link is retried.
    void setSilenceMs(int ms) { m_silenceMs = ms; }
    // How long a dropped link is retried before the player is told the host is gone.
    void setReconnectWindowMs(int ms) { m_reconnectWindowMs = ms; }
    // Keys and answers waiting for the link to come back.
    int pendingCount() const { return int(m_pending.size()); }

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
    // The link dropped and is being taken up again; then it is back, on the same seat.
    void reconnecting();
    void reconnected();
    // Gone for good (the host refused the seat back, or the window passed); `unsent`: keys
    // and answers pressed while disconnected that never reached the host.
    void left(const QString &why);
    void unsentGivenBack(const QStringList &unsent);
    // Every byte the host sent, as it came (for a look at the traffic).
    void received(const QByteArray &bytes);

private:
    void read();
    void handle(const NetMessage &m);
    void send(const NetMessage &m);
    void lost(const QString &why);
    void connectSocket();
    void closeSocket();
    void sendOrKeep(const NetMessage &m);
    void retry();
    void giveUp(const QString &why);
    void keepAlive();

    QTcpSocket *m_socket = nullptr;
    MessageReader m_reader;
    QTimer m_keepAlive;
    QTimer m_attempt;  // one reconnection attempt's deadline, or the pause before the next
    QElapsedTimer m_heard;
    QElapsedTimer m_reconnectingFor;
    int m_silenceMs = 15000;
    // Past a link down for half a minute (a switch restarting, a laptop's lid), yet short enough
    // that a host that vanished ends the round as lost while its players still wait on it.
    int m_reconnectWindowMs = 60 * 1000;
    bool m_reconnecting = false;
    std::vector<NetMessage> m_pending;     // pressed while the link was down
    std::vector<NetMessage> m_unanswered;  // sent, its board not back yet
    QHostAddress m_address;
    quint16 m_port = 0;
    QByteArray m_token;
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

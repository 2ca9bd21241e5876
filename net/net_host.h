#pragma once

#include "core/net_message.h"
#include "core/net_round.h"
#include "net/seats.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTimer>
#include <memory>
#include <vector>

class QTcpServer;
class QTcpSocket;

// The host of a game across computers: it listens only between listen() and stop(), greets
// players, judges their guesses with the game's rules (PlayerRound) and sends each of them
// only their own board. Everything runs on the caller's event loop and nothing waits on a
// peer: a socket is read in bounded chunks as its bytes arrive, and a peer that sends
// garbage, too much, too slowly or nothing at all is dropped alone, without the others seeing
// anything of it.

namespace qx {

// A player's connection over another transport than the host's own TCP (the browser's
// WebSocket): the transport reads and judges its frames into messages and hands each to
// NetHost::receive, and the host sends through it what it sends a TCP peer. Everything else
// (greeting deadline, pings, silence, names, seats, rounds) is the host's, the same for both.
class PeerLink {
public:
    virtual ~PeerLink() = default;
    virtual void sendMessage(const NetMessage &m) = 0;
    virtual qint64 unsent() const = 0;
    // The host is done with this peer (refused, silent, dropped): end the connection. The host
    // forgets the link first and never calls it again.
    virtual void closeLink() = 0;
};

struct HostLimits {
    int maxPlayers = 40;
    int maxWaiting = 64;        // connections that have not greeted yet; the oldest goes for a new one
    int greetingMs = 5000;      // a connection must greet within this, counted from its start
    int pingMs = 5000;          // the host pings each player this often (and players the host)
    int silenceMs = 15000;      // a player not heard for this long (not even a pong) is gone
    qint64 maxUnsent = 64 * 1024;  // a peer that does not read what it is sent is dropped
};

// One round of one player, as the host's table shows it.
struct RoundResult {
    RoundState state = RoundState::Playing;
    qint64 usedMs = 0;
    int found = 0;
    int letters = 0;
};

struct PlayerRecord {
    int id = 0;             // the seat's id
    QString name;
    bool connected = true;  // false: left, shown so until its seat is released
    PlayerRound round;
    qint64 usedMs = 0;              // time used in the current round (so far, while playing)
    QList<RoundResult> results;     // one per round the host has started, in order
};

class NetHost : public QObject {
    Q_OBJECT
public:
    explicit NetHost(const HostLimits &limits = {}, QObject *parent = nullptr);
    ~NetHost() override;

    bool listen(const QHostAddress &address, quint16 port = 0);
    void stop();
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;

    // A new round for every player, with the clock in seconds (0: none).
    void startRound(const RoundPhrase &phrase, int seconds);
    // Ends the round for everybody: those still playing lose, and all get the phrase.
    void endRound();
    bool roundOpen() const { return m_roundOpen; }
    int roundNumber() const { return m_roundNumber; }
    QString roundTopic() const { return m_phrase.topic; }
    int roundSeconds() const { return m_seconds; }
    qint64 roundElapsedMs() const;

    // The live seats' rows: connected players and those who left while a round was theirs.
    const std::vector<PlayerRecord> &players() const { return m_players; }
    // Every row the game had, released ones included, by seat: what the results table keeps.
    std::vector<PlayerRecord> allRows() const;
    int waitingCount() const;
    int connectedCount() const;
    // What the host holds of all its peers' bytes (read buffers and unsent bytes).
    qint64 bufferedBytes() const;

    // A peer of another transport: attach when its connection opens, receive each message it
    // reads, detach when its connection ends (the host then calls nothing of it again).
    bool attach(PeerLink *link);  // false: the host is not listening or its waiting places are full
    void receive(PeerLink *link, const NetMessage &m);
    void detach(PeerLink *link);

Q_SIGNALS:
    void changed();
    // A second of the round went by: only the times and the clock are new.
    void clockTicked();
    void roundEnded();
    // For the host's screen reader: who came (or came back), who left, who finished how.
    void playerJoined(const QString &name, bool returning);
    void playerLeft(const QString &name);
    void playerFinished(const QString &name, qx::RoundState state);

private:
    struct Peer;
    void accept();
    void readPeer(Peer *peer);
    void handle(Peer *peer, const NetMessage &m);
    void greet(Peer *peer, const NetMessage &hello);
    void refuse(Peer *peer, RefusedReason reason);
    void play(Peer *peer, const NetMessage &m);
    void send(Peer *peer, const NetMessage &m);
    void sendBoard(PlayerRecord &player, NetType type, const QString &judged = QString());
    void drop(Peer *peer);
    void tick();
    void finishIfAllDone();
    void noteTime(PlayerRecord &player);
    Peer *peerOf(int seat) const;
    PlayerRecord *row(int seat);
    void releaseGoneRows();
    void checkPeer(Peer *peer);
    Peer *peerOf(const PeerLink *link) const;
    bool makeWaitingRoom();

    HostLimits m_limits;
    QTcpServer *m_server = nullptr;
    std::vector<std::unique_ptr<Peer>> m_peers;
    Seats m_seats;
    std::vector<PlayerRecord> m_players;
    std::vector<PlayerRecord> m_departed;  // released rows that played: their totals stay
    QTimer m_tick;
    QElapsedTimer m_roundClock;
    RoundPhrase m_phrase;
    int m_seconds = 0;
    int m_roundNumber = 0;
    qint64 m_shownSecond = 0;
    bool m_roundOpen = false;
    QString m_error;
};

}  // namespace qx

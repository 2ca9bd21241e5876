#include "net/net_host.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <utility>

namespace qx {

namespace {
// A peer's socket holds at most one frame before we read it; the kernel holds the rest, and
// TCP slows the sender down instead of our memory growing.
constexpr qint64 kReadChunk = kFrameHeaderBytes + kMaxMessageBytes;
constexpr int kTickMs = 200;
}  // namespace

struct NetHost::Peer {
    QTcpSocket *socket = nullptr;  // a peer of the host's own TCP, or
    PeerLink *link = nullptr;      // one of another transport
    MessageReader reader;
    QElapsedTimer since;   // since the connection, then since the last message once greeted
    QElapsedTimer pinged;  // since the host last pinged it
    int player = -1;       // its seat's id once greeted
    bool closing = false;  // refused: its last message is on its way
    bool dead = false;
};

NetHost::NetHost(const HostLimits &limits, QObject *parent)
    : QObject(parent), m_limits(limits), m_seats(limits.maxPlayers)
{
    m_tick.setInterval(kTickMs);
    connect(&m_tick, &QTimer::timeout, this, &NetHost::tick);
}

NetHost::~NetHost()
{
    stop();
}

bool NetHost::listen(const QHostAddress &address, quint16 port)
{
    stop();
    if (m_roundNumber == 0) {
        // Listening afresh before any round (another address or port): the seats of the last
        // listening went with their connections, and their names are free again.
        m_seats = Seats(m_limits.maxPlayers);
        m_players.clear();
    }
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &NetHost::accept);
    // A burst of connections waits in the kernel's queue for its turn instead of being turned
    // away there; the host then keeps a few and closes the rest itself.
    m_server->setListenBacklogSize(1024);
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_tick.start();
    return true;
}

void NetHost::stop()
{
    // Nothing listens once the game ends, and every player's connection ends with it.
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    for (auto &peer : m_peers)
        drop(peer.get());
    m_peers.clear();
    m_tick.stop();
    // Closed directly and not through endRound(): the connections are already gone, and
    // roundEnded() is not emitted.
    m_roundOpen = false;
}

bool NetHost::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 NetHost::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString NetHost::errorString() const
{
    return m_error;
}

qint64 NetHost::roundElapsedMs() const
{
    // Zero before the first round. Nothing stops the clock, so it goes on counting after a round
    // has ended.
    return m_roundClock.isValid() ? m_roundClock.elapsed() : 0;
}

int NetHost::waitingCount() const
{
    // A refused peer whose socket is still closing has no player either, so it counts here and
    // takes up a waiting place.
    int n = 0;
    for (const auto &peer : m_peers)
        n += (!peer->dead && peer->player < 0) ? 1 : 0;
    return n;
}

int NetHost::connectedCount() const
{
    int n = 0;
    for (const PlayerRecord &p : m_players)
        n += p.connected ? 1 : 0;
    return n;
}

qint64 NetHost::bufferedBytes() const
{
    qint64 n = 0;
    for (const auto &peer : m_peers) {
        if (!peer->dead)
            n += peer->link ? peer->link->unsent()
                            : peer->reader.buffered() + peer->socket->bytesAvailable() + peer->socket->bytesToWrite();
    }
    return n;
}

void NetHost::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (!makeWaitingRoom()) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        auto peer = std::make_unique<Peer>();
        peer->socket = socket;
        peer->since.start();
        socket->setParent(this);
        socket->setReadBufferSize(kReadChunk);
        // Each message is a small answer to a key: Nagle's wait would add tens of milliseconds.
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        Peer *p = peer.get();
        connect(socket, &QTcpSocket::readyRead, this, [this, p] { readPeer(p); });
        connect(socket, &QTcpSocket::disconnected, this, [this, p] { drop(p); });
        m_peers.push_back(std::move(peer));
    }
}

// With every waiting place taken, the oldest waiting connection makes room: whoever holds the
// places without greeting loses them to the next one, and an honest player who greets at once
// is never locked out. False when no place could be made.
bool NetHost::makeWaitingRoom()
{
    if (waitingCount() >= m_limits.maxWaiting) {
        auto oldest = std::find_if(m_peers.begin(), m_peers.end(), [](const auto &p) { return !p->dead && p->player < 0; });
        if (oldest != m_peers.end())
            drop(oldest->get());
    }
    return waitingCount() < m_limits.maxWaiting;
}

bool NetHost::attach(PeerLink *link)
{
    if (!m_server || !makeWaitingRoom())
        return false;
    auto peer = std::make_unique<Peer>();
    peer->link = link;
    peer->since.start();
    m_peers.push_back(std::move(peer));
    return true;
}

void NetHost::receive(PeerLink *link, const NetMessage &m)
{
    Peer *peer = peerOf(link);
    if (!peer || peer->closing)
        return;
    // As readPeer: only a greeted player's messages count as life.
    if (peer->player >= 0)
        peer->since.restart();
    handle(peer, m);
}

void NetHost::detach(PeerLink *link)
{
    if (Peer *peer = peerOf(link)) {
        peer->link = nullptr;  // gone already: nothing of it is called again
        drop(peer);
    }
}

NetHost::Peer *NetHost::peerOf(const PeerLink *link) const
{
    for (const auto &peer : m_peers) {
        if (!peer->dead && peer->link == link)
            return peer.get();
    }
    return nullptr;
}

void NetHost::readPeer(Peer *peer)
{
    if (peer->dead || peer->closing)
        return;
    // One buffer's worth per call: a peer that floods gets its turn like any other.
    peer->reader.feed(peer->socket->read(kReadChunk));
    while (!peer->dead && !peer->closing) {
        const std::optional<NetMessage> m = peer->reader.next();
        if (!m)
            break;
        // Only a greeted player's messages count as life: before its greeting, the deadline
        // runs from the connection whatever else the peer sends.
        if (peer->player >= 0)
            peer->since.restart();
        handle(peer, *m);
    }
    if (peer->reader.refused())
        drop(peer);
}

void NetHost::handle(Peer *peer, const NetMessage &m)
{
    if (peer->player < 0) {
        // The greeting comes first; anything else before it is a protocol fault.
        if (m.type == NetType::Hello)
            greet(peer, m);
        else
            drop(peer);
        return;
    }
    if (m.type == NetType::Ping) {
        NetMessage pong;
        pong.type = NetType::Pong;
        pong.number = m.number;
        send(peer, pong);
        return;
    }
    if (m.type == NetType::Guess || m.type == NetType::Answer)
        play(peer, m);
    else if (m.type != NetType::Pong)
        drop(peer);
}

void NetHost::greet(Peer *peer, const NetMessage &hello)
{
    if (hello.version != kNetProtocolVersion)
        return refuse(peer, RefusedReason::Version);
    // A dropped seat makes room for a new player only between rounds: during one, it waits
    // for its player to come back.
    const SeatClaim claim = m_seats.claim(hello.text, hello.token, !m_roundOpen);
    if (claim.refused)
        return refuse(peer, *claim.refused);
    if (claim.displaced) {
        // The seat's old connection is one the host has not yet seen die (a dropped link).
        if (Peer *old = peerOf(claim.seat)) {
            old->player = -1;
            drop(old);
        }
    }
    releaseGoneRows();
    PlayerRecord *player = row(claim.seat);
    if (!player) {
        PlayerRecord record;
        record.id = claim.seat;
        record.name = claim.name;
        record.results = QList<RoundResult>(m_roundNumber);
        if (m_roundOpen)
            record.round = PlayerRound(m_phrase);  // a late player joins the round under way
        m_players.push_back(record);
        player = &m_players.back();
    }
    player->connected = true;
    peer->player = claim.seat;
    peer->since.restart();
    peer->pinged.start();
    NetMessage welcome;
    welcome.type = NetType::Welcome;
    welcome.number = player->id;
    welcome.token = claim.token;
    send(peer, welcome);
    if (m_roundOpen)
        sendBoard(*player, NetType::Round);  // with the time the round has left
    else if (claim.returning && m_roundNumber > 0)
        sendBoard(*player, NetType::RoundEnd);  // the end the player missed while away
    emit playerJoined(player->name, claim.returning);
    emit changed();
}

void NetHost::refuse(Peer *peer, RefusedReason reason)
{
    NetMessage m;
    m.type = NetType::Refused;
    m.reason = reason;
    send(peer, m);
    peer->closing = true;
    if (peer->link)
        peer->link->closeLink();
    else if (peer->socket)
        peer->socket->disconnectFromHost();
}

void NetHost::play(Peer *peer, const NetMessage &m)
{
    PlayerRecord &player = *row(peer->player);
    // A key pressed in an earlier round and delivered in this one is that round's, not this.
    if (!m_roundOpen || m.number != m_roundNumber || player.round.state() != RoundState::Playing)
        return;
    QString judged;
    if (m.type == NetType::Guess) {
        player.round.guess(m.text);
        judged = m.text.toUpper();
    } else {
        player.round.answer(m.text);
    }
    noteTime(player);
    sendBoard(player, NetType::Board, judged);
    if (player.round.state() != RoundState::Playing)
        emit playerFinished(player.name, player.round.state());
    emit changed();
    finishIfAllDone();
}

// Copies the player's board into the row of the current round, so the table is up to date after
// each move. Once a board is finished play() no longer gets here, which leaves the time of the
// last move standing. Needs at least one started round, since the index is m_roundNumber - 1.
void NetHost::noteTime(PlayerRecord &player)
{
    player.usedMs = roundElapsedMs();
    if (player.results.size() < m_roundNumber)
        player.results.resize(m_roundNumber);
    RoundResult &r = player.results[m_roundNumber - 1];
    r.state = player.round.state();
    r.usedMs = player.usedMs;
    r.found = player.round.lettersFound();
    r.letters = player.round.letters();
}

void NetHost::send(Peer *peer, const NetMessage &m)
{
    if (peer->dead)
        return;
    if (peer->link)
        peer->link->sendMessage(m);
    else
        peer->socket->write(frameMessage(m));
    if ((peer->link ? peer->link->unsent() : peer->socket->bytesToWrite()) > m_limits.maxUnsent)
        drop(peer);
}

NetHost::Peer *NetHost::peerOf(int seat) const
{
    for (const auto &peer : m_peers) {
        if (!peer->dead && peer->player == seat)
            return peer.get();
    }
    return nullptr;
}

PlayerRecord *NetHost::row(int seat)
{
    auto it = std::find_if(m_players.begin(), m_players.end(), [seat](const PlayerRecord &p) { return p.id == seat; });
    return it == m_players.end() ? nullptr : &*it;
}

std::vector<PlayerRecord> NetHost::allRows() const
{
    std::vector<PlayerRecord> rows = m_departed;
    rows.insert(rows.end(), m_players.begin(), m_players.end());
    std::sort(rows.begin(), rows.end(), [](const PlayerRecord &a, const PlayerRecord &b) { return a.id < b.id; });
    return rows;
}

void NetHost::releaseGoneRows()
{
    // A row goes with its seat; one that played a round leaves its totals for the results.
    for (auto it = m_players.begin(); it != m_players.end();) {
        if (it->connected || m_seats.isLive(it->id)) {
            ++it;
            continue;
        }
        const bool played = std::any_of(it->results.begin(), it->results.end(),
                                        [](const RoundResult &r) { return r.letters > 0; });
        if (played)
            m_departed.push_back(*it);
        it = m_players.erase(it);
    }
}

void NetHost::sendBoard(PlayerRecord &player, NetType type, const QString &judged)
{
    Peer *peer = peerOf(player.id);
    if (!peer)
        return;
    NetMessage m;
    m.type = type;
    m.number = m_roundNumber;
    m.view = player.round.view();
    if (type == NetType::Board) {
        m.text = judged;
    } else if (type == NetType::Round) {
        m.text = m_phrase.topic;
        // A player who joins late gets the time the round has left.
        m.seconds = m_seconds > 0 ? int(qMax<qint64>(1, m_seconds - roundElapsedMs() / 1000)) : 0;
    } else if (type == NetType::RoundEnd) {
        m.text = m_phrase.board;  // the round is over for everybody: now the phrase may go
    }
    send(peer, m);
}

void NetHost::startRound(const RoundPhrase &phrase, int seconds)
{
    if (m_roundOpen)
        endRound();
    // Those gone before the round starts have no round to come back to: their seats end.
    for (int seat : m_seats.dropped())
        m_seats.release(seat);
    releaseGoneRows();
    m_phrase = phrase;
    m_seconds = seconds;
    ++m_roundNumber;
    m_roundOpen = true;
    m_roundClock.start();
    for (PlayerRecord &player : m_players) {
        player.round = PlayerRound(phrase);
        player.usedMs = 0;
        player.results.resize(m_roundNumber);
        RoundResult &r = player.results.last();
        r.letters = player.round.letters();
        r.state = player.connected ? RoundState::Playing : RoundState::Lost;
        if (player.connected)
            sendBoard(player, NetType::Round);
    }
    emit changed();
}

void NetHost::endRound()
{
    if (!m_roundOpen)
        return;
    // Cleared first, so a slot of changed() that calls endRound() again, for instance when a send
    // below drops a peer, returns at once.
    m_roundOpen = false;
    for (PlayerRecord &player : m_players) {
        if (player.round.state() == RoundState::Playing) {
            // Before noteTime(), which records the state the board has at that moment.
            player.round.stop();
            if (player.connected)
                noteTime(player);
        }
        // For a player who left in the middle only the state changes; the letters and time stay as
        // last noted.
        if (player.results.size() >= m_roundNumber && !player.connected
            && player.results[m_roundNumber - 1].state == RoundState::Playing)
            player.results[m_roundNumber - 1].state = RoundState::Lost;
        if (player.connected)
            sendBoard(player, NetType::RoundEnd);
    }
    emit changed();
    emit roundEnded();
}

void NetHost::finishIfAllDone()
{
    // Looks at connected players only, so a board left unfinished by someone who has gone does not
    // count as still being played.
    for (const PlayerRecord &player : m_players) {
        if (player.connected && player.round.state() == RoundState::Playing)
            return;
    }
    endRound();
}

void NetHost::drop(Peer *peer)
{
    if (peer->dead)
        return;
    peer->dead = true;
    if (peer->link) {
        PeerLink *link = std::exchange(peer->link, nullptr);
        link->closeLink();
    } else if (peer->socket) {
        peer->socket->disconnect(this);
        peer->socket->abort();
        peer->socket->deleteLater();
    }
    peer->reader = MessageReader();
    if (peer->player >= 0) {
        m_seats.drop(peer->player);
        if (PlayerRecord *player = row(peer->player)) {
            player->connected = false;
            emit playerLeft(player->name);
        }
        emit changed();
    }
    // The peer's record goes on the next turn of the loop, outside whatever called us. The
    // round stays open for a player who dropped: their seat waits for them to come back.
    QTimer::singleShot(0, this, [this] {
        m_peers.erase(std::remove_if(m_peers.begin(), m_peers.end(), [](const auto &p) { return p->dead; }),
                      m_peers.end());
    });
}

void NetHost::checkPeer(Peer *peer)
{
    if (peer->dead)
        return;
    const bool greeted = peer->player >= 0 && !peer->closing;
    if (peer->since.elapsed() > (greeted ? m_limits.silenceMs : m_limits.greetingMs))
        return drop(peer);
    // A player's pongs are its sign of life: one whose link died without a word is noticed
    // after silenceMs, not when TCP gives up.
    if (greeted && peer->pinged.elapsed() >= m_limits.pingMs) {
        peer->pinged.restart();
        NetMessage ping;
        ping.type = NetType::Ping;
        send(peer, ping);
    }
}

void NetHost::tick()
{
    for (const auto &peer : m_peers)
        checkPeer(peer.get());
    if (m_roundOpen) {
        for (PlayerRecord &player : m_players) {
            if (player.connected && player.round.state() == RoundState::Playing)
                player.usedMs = roundElapsedMs();
        }
        if (m_seconds > 0 && roundElapsedMs() >= qint64(m_seconds) * 1000) {
            endRound();
        } else if (roundElapsedMs() / 1000 != m_shownSecond) {
            // Times are shown in whole seconds: a watcher is told once a second, not each tick.
            m_shownSecond = roundElapsedMs() / 1000;
            emit clockTicked();
        }
    }
}

}  // namespace qx

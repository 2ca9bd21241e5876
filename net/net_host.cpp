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
    QElapsedTimer since;   // since the connection, then since the last message
    int player = -1;       // index in m_players once greeted
    bool closing = false;  // refused: its last message is on its way
    bool dead = false;
};

NetHost::NetHost(const HostLimits &limits, QObject *parent) : QObject(parent), m_limits(limits)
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
    return m_roundClock.isValid() ? m_roundClock.elapsed() : 0;
}

int NetHost::waitingCount() const
{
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
        if (isFull()) {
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
        addPeer(std::move(peer));
    }
}

void NetHost::addPeer(std::unique_ptr<Peer> peer)
{
    m_peers.push_back(std::move(peer));
}

bool NetHost::isFull() const
{
    return waitingCount() >= m_limits.maxWaiting || int(m_peers.size()) >= m_limits.maxPlayers + m_limits.maxWaiting;
}

bool NetHost::attach(PeerLink *link)
{
    if (!m_server || isFull())
        return false;
    auto peer = std::make_unique<Peer>();
    peer->link = link;
    peer->since.start();
    addPeer(std::move(peer));
    return true;
}

void NetHost::receive(PeerLink *link, const NetMessage &m)
{
    Peer *peer = peerOf(link);
    if (!peer || peer->closing)
        return;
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
        peer->since.restart();
        handle(peer, *m);
    }
    if (peer->reader.refused())
        drop(peer);
}

void NetHost::handle(Peer *peer, const NetMessage &m)
{
    if (m.type == NetType::Ping) {
        NetMessage pong;
        pong.type = NetType::Pong;
        pong.number = m.number;
        send(peer, pong);
        return;
    }
    if (peer->player < 0) {
        if (m.type == NetType::Hello)
            greet(peer, m);
        else
            drop(peer);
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
    if (!validPlayerName(hello.text))
        return refuse(peer, RefusedReason::Name);
    int index = -1;
    for (int i = 0; i < int(m_players.size()); ++i) {
        if (m_players[i].name.compare(hello.text, Qt::CaseInsensitive) == 0) {
            if (m_players[i].connected)
                return refuse(peer, RefusedReason::Name);
            index = i;  // a player who lost the connection comes back to their own row
        }
    }
    if (index < 0) {
        if (connectedCount() >= m_limits.maxPlayers)
            return refuse(peer, RefusedReason::Full);
        PlayerRecord record;
        record.id = int(m_players.size()) + 1;
        record.name = hello.text;
        record.results = QList<RoundResult>(m_roundNumber);
        m_players.push_back(record);
        index = int(m_players.size()) - 1;
    } else if (connectedCount() >= m_limits.maxPlayers) {
        return refuse(peer, RefusedReason::Full);
    }
    PlayerRecord &player = m_players[index];
    player.connected = true;
    peer->player = index;
    NetMessage welcome;
    welcome.type = NetType::Welcome;
    welcome.number = player.id;
    send(peer, welcome);
    if (m_roundOpen) {
        // A late player joins the round under way, with the time it has left.
        if (player.results.size() < m_roundNumber || player.results.last().letters == 0) {
            player.round = PlayerRound(m_phrase);
        }
        sendBoard(player, NetType::Round);
    }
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
    PlayerRecord &player = m_players[peer->player];
    if (!m_roundOpen || player.round.state() != RoundState::Playing)
        return;
    if (m.type == NetType::Guess)
        player.round.guess(m.text);
    else
        player.round.answer(m.text);
    noteTime(player);
    sendBoard(player, NetType::Board);
    emit changed();
    finishIfAllDone();
}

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

NetHost::Peer *NetHost::peerOf(int playerIndex) const
{
    for (const auto &peer : m_peers) {
        if (!peer->dead && peer->player == playerIndex)
            return peer.get();
    }
    return nullptr;
}

void NetHost::sendBoard(PlayerRecord &player, NetType type)
{
    Peer *peer = peerOf(int(&player - m_players.data()));
    if (!peer)
        return;
    NetMessage m;
    m.type = type;
    m.number = m_roundNumber;
    m.view = player.round.view();
    if (type == NetType::Round) {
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
    m_roundOpen = false;
    for (PlayerRecord &player : m_players) {
        if (player.round.state() == RoundState::Playing) {
            player.round.stop();
            if (player.connected)
                noteTime(player);
        }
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
        m_players[peer->player].connected = false;
        emit changed();
    }
    // The peer's record goes on the next turn of the loop, outside whatever called us.
    QTimer::singleShot(0, this, [this] {
        m_peers.erase(std::remove_if(m_peers.begin(), m_peers.end(), [](const auto &p) { return p->dead; }),
                      m_peers.end());
    });
}

void NetHost::tick()
{
    for (const auto &peer : m_peers) {
        if (peer->dead)
            continue;
        const int limit = peer->player < 0 || peer->closing ? m_limits.greetingMs : m_limits.silenceMs;
        if (peer->since.elapsed() > limit)
            drop(peer.get());
    }
    if (m_roundOpen) {
        for (PlayerRecord &player : m_players) {
            if (player.connected && player.round.state() == RoundState::Playing)
                player.usedMs = roundElapsedMs();
        }
        if (m_seconds > 0 && roundElapsedMs() >= qint64(m_seconds) * 1000)
            endRound();
        else
            emit changed();
    }
}

}  // namespace qx

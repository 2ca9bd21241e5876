#include "net/net_client.h"

#include <QTcpSocket>

namespace qx {

namespace {
constexpr qint64 kReadChunk = kFrameHeaderBytes + kMaxMessageBytes;
constexpr int kAttemptMs = 3000;  // a connection not made by then is tried afresh
constexpr int kRetryPauseMs = 1000;
constexpr size_t kMaxPending = 16;  // keys waiting for the link; a board has fewer letters to try
}  // namespace

NetClient::NetClient(QObject *parent) : QObject(parent)
{
    m_keepAlive.setInterval(5000);
    connect(&m_keepAlive, &QTimer::timeout, this, &NetClient::keepAlive);
    m_attempt.setSingleShot(true);
    connect(&m_attempt, &QTimer::timeout, this, &NetClient::retry);
}

NetClient::~NetClient()
{
    leave();
}

void NetClient::join(const QHostAddress &address, quint16 port, const QString &name, const QByteArray &token)
{
    leave();
    m_address = address;
    m_port = port;
    m_name = name;
    m_token = token;
    connectSocket();
}

void NetClient::connectSocket()
{
    m_reader = MessageReader();
    m_socket = new QTcpSocket(this);
    m_socket->setReadBufferSize(kReadChunk);
    connect(m_socket, &QTcpSocket::connected, this, [this] {
        // A key and its board are a few bytes each: send them at once, not after Nagle's wait.
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        NetMessage hello;
        hello.type = NetType::Hello;
        hello.version = kNetProtocolVersion;
        hello.text = m_name;
        hello.token = m_token;
        send(hello);
        m_heard.start();
        m_keepAlive.start();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &NetClient::read);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError error) {
        // Refused on the way back: nothing listens there any more, the host's game has ended.
        if (m_reconnecting && error == QAbstractSocket::ConnectionRefusedError)
            return giveUp(m_socket->errorString());
        lost(m_socket->errorString());
    });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { lost(QString()); });
    m_socket->connectToHost(m_address, m_port);
    if (m_reconnecting)
        m_attempt.start(kAttemptMs);
}

void NetClient::closeSocket()
{
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
}

void NetClient::leave()
{
    m_keepAlive.stop();
    m_attempt.stop();
    closeSocket();
    m_playerId = 0;
    m_roundOpen = false;
    m_reconnecting = false;
    m_token.clear();
    m_pending.clear();
    m_unanswered.clear();
}

void NetClient::lost(const QString &why)
{
    if (m_token.isEmpty())
        return giveUp(why);
    // A seat of ours: the link is taken up again while the host may keep it.
    m_keepAlive.stop();
    closeSocket();
    if (!m_reconnecting) {
        m_reconnecting = true;
        m_reconnectingFor.start();
        // What the host never answered goes again first: a key judged already is a repeat
        // there, which costs nothing.
        m_pending.insert(m_pending.begin(), m_unanswered.begin(), m_unanswered.end());
        m_unanswered.clear();
        emit reconnecting();
    }
    m_attempt.start(kRetryPauseMs);
}

void NetClient::retry()
{
    if (!m_reconnecting)
        return;
    if (m_reconnectingFor.elapsed() > m_reconnectWindowMs)
        return giveUp(QStringLiteral("timeout"));
    closeSocket();  // an attempt not done in time: a link still down eats the handshake
    connectSocket();
}

void NetClient::giveUp(const QString &why)
{
    QStringList unsent;
    for (const NetMessage &m : m_pending)
        unsent << m.text;
    leave();
    if (!unsent.isEmpty())
        emit unsentGivenBack(unsent);
    emit left(why);
}

void NetClient::keepAlive()
{
    // The host's answers are timed too: a host that vanished without closing is noticed here,
    // long before TCP would give up on it.
    if (m_heard.isValid() && m_heard.elapsed() > m_silenceMs)
        return lost(QStringLiteral("silent"));
    ping(0);
}

void NetClient::read()
{
    const QByteArray bytes = m_socket->read(kReadChunk);
    emit received(bytes);
    m_heard.restart();
    m_reader.feed(bytes);
    while (m_socket) {
        const std::optional<NetMessage> m = m_reader.next();
        if (!m)
            break;
        handle(*m);
    }
    if (m_socket && m_reader.refused()) {
        m_token.clear();  // a host that breaks the protocol is not one to come back to
        lost(QStringLiteral("protocol"));
    }
}

void NetClient::handle(const NetMessage &m)
{
    switch (m.type) {
    case NetType::Welcome: {
        m_playerId = qMax(1, m.number);
        m_token = m.token;
        m_attempt.stop();
        const bool back = m_reconnecting;
        m_reconnecting = false;
        const std::vector<NetMessage> pending = std::move(m_pending);
        m_pending.clear();
        for (const NetMessage &p : pending)
            sendOrKeep(p);
        emit back ? reconnected() : joined();
        break;
    }
    case NetType::Refused: {
        // Refused on the way back: the seat is gone, and that is the player's news.
        if (m_reconnecting)
            return giveUp(QStringLiteral("refused"));
        emit refused(m.reason);
        leave();
        break;
    }
    case NetType::Round:
        if (m.number != m_round)
            m_unanswered.clear();  // the same round again is the board given back after a drop
        m_round = m.number;
        m_topic = m.text;
        m_seconds = m.seconds;
        m_board = m.view;
        m_phrase.clear();
        m_roundOpen = true;
        emit roundStarted();
        break;
    case NetType::Board:
        if (!m_unanswered.empty())
            m_unanswered.erase(m_unanswered.begin());
        if (m.number == m_round) {
            m_board = m.view;
            m_judged = m.text;
            emit boardChanged();
        }
        break;
    case NetType::RoundEnd:
        m_unanswered.clear();
        if (m.number == m_round) {
            m_board = m.view;
            m_phrase = m.text;
            m_roundOpen = false;
            emit roundEnded();
        }
        break;
    case NetType::Ping: {
        NetMessage pongBack;
        pongBack.type = NetType::Pong;
        pongBack.number = m.number;
        send(pongBack);
        break;
    }
    case NetType::Pong:
        emit pong(m.number);
        break;
    default:
        m_token.clear();
        lost(QStringLiteral("protocol"));
    }
}

void NetClient::send(const NetMessage &m)
{
    if (m_socket && m_socket->state() == QAbstractSocket::ConnectedState)
        m_socket->write(frameMessage(m));
}

void NetClient::guess(const QString &key)
{
    NetMessage m;
    m.type = NetType::Guess;
    m.number = m_round;
    m.text = key.left(1);
    if (!m.text.isEmpty())
        sendOrKeep(m);
}

void NetClient::sendOrKeep(const NetMessage &m)
{
    if (!m_reconnecting) {
        // Kept until its board comes back: a link that dies meanwhile may have eaten it.
        if (m_unanswered.size() < kMaxPending)
            m_unanswered.push_back(m);
        return send(m);
    }
    // Kept for the seat's return; what does not fit is given back at once, never dropped.
    if (m_pending.size() < kMaxPending)
        m_pending.push_back(m);
    else
        emit unsentGivenBack({m.text});
}

void NetClient::answer(const QString &typed)
{
    NetMessage m;
    m.type = NetType::Answer;
    m.number = m_round;
    m.text = typed.left(kMaxAnswer);
    sendOrKeep(m);
}

void NetClient::ping(int token)
{
    NetMessage m;
    m.type = NetType::Ping;
    m.number = token;
    send(m);
}

}  // namespace qx

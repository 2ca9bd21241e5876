#include "net/net_client.h"

#include <QTcpSocket>

namespace qx {

namespace {
constexpr qint64 kReadChunk = kFrameHeaderBytes + kMaxMessageBytes;
}

NetClient::NetClient(QObject *parent) : QObject(parent)
{
    m_keepAlive.setInterval(5000);
    connect(&m_keepAlive, &QTimer::timeout, this, [this] {
        if (m_heard.isValid() && m_heard.elapsed() > m_silenceMs)
            return lost(QStringLiteral("silent"));
        ping(0);
    });
}

NetClient::~NetClient()
{
    leave();
}

void NetClient::join(const QHostAddress &address, quint16 port, const QString &name)
{
    leave();
    m_name = name;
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
        send(hello);
        m_heard.start();
        m_keepAlive.start();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &NetClient::read);
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this] { lost(m_socket->errorString()); });
    connect(m_socket, &QTcpSocket::disconnected, this, [this] { lost(QString()); });
    m_socket->connectToHost(address, port);
}

void NetClient::leave()
{
    m_keepAlive.stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_playerId = 0;
    m_roundOpen = false;
    m_heard.invalidate();
}

void NetClient::lost(const QString &why)
{
    leave();
    emit left(why);
}

void NetClient::read()
{
    const QByteArray bytes = m_socket->read(kReadChunk);
    m_heard.start();
    emit received(bytes);
    m_reader.feed(bytes);
    while (m_socket) {
        const std::optional<NetMessage> m = m_reader.next();
        if (!m)
            break;
        handle(*m);
    }
    if (m_socket && m_reader.refused())
        lost(QStringLiteral("protocol"));
}

void NetClient::handle(const NetMessage &m)
{
    switch (m.type) {
    case NetType::Welcome:
        m_playerId = qMax(1, m.number);
        emit joined();
        break;
    case NetType::Refused:
        emit refused(m.reason);
        leave();
        break;
    case NetType::Round:
        m_round = m.number;
        m_topic = m.text;
        m_seconds = m.seconds;
        m_board = m.view;
        m_phrase.clear();
        m_roundOpen = true;
        emit roundStarted();
        break;
    case NetType::Board:
        if (m.number == m_round) {
            m_board = m.view;
            m_judged = m.text;
            emit boardChanged();
        }
        break;
    case NetType::RoundEnd:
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
        send(m);
}

void NetClient::answer(const QString &typed)
{
    NetMessage m;
    m.type = NetType::Answer;
    m.number = m_round;
    m.text = typed.left(kMaxAnswer);
    send(m);
}

void NetClient::ping(int token)
{
    NetMessage m;
    m.type = NetType::Ping;
    m.number = token;
    send(m);
}

}  // namespace qx

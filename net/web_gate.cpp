/*
 * Accepts browser connections, judges an HTTP request on each and either answers it and closes, or
 * turns the connection into a WebSocket peer of the host. Control runs from accept() through
 * readRequest() and answer() to reply() or upgrade(), and an upgraded socket comes back through
 * adoptWebSockets() as a Link. A socket waits in m_pending until forget() takes it out, and stays
 * counted in m_connections until it is destroyed. The host must outlive the gate, whose destructor
 * still detaches links from it.
 */
#include "net/web_gate.h"

#include "core/net_message.h"
#include "net/net_host.h"

#include <QFile>
#include <QPointer>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>
#include <QWebSocketServer>
#include <algorithm>

namespace qx {

namespace {
constexpr int kCloseGraceMs = 2000;
// Letters that cannot be read as one another or as digits, on a board or said aloud.
constexpr char kRoomLetters[] = "ACDEFHJKLMNPRTUVWXY";
constexpr int kRoomLength = 4;

template <typename List, typename Test>
void eraseIf(List &list, Test test)
{
    list.erase(std::remove_if(list.begin(), list.end(), test), list.end());
}

QString newRoomCode()
{
    QString code;
    // sizeof counts the closing zero byte, hence the minus one: bounded(19) gives 0 to 18, one
    // index per letter. Four letters make 19^4 = 130321 codes.
    for (int i = 0; i < kRoomLength; ++i)
        code += QChar::fromLatin1(kRoomLetters[QRandomGenerator::system()->bounded(int(sizeof kRoomLetters) - 1)]);
    return code;
}

QByteArray reasonOf(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 421: return "Misdirected Request";
    case 431: return "Request Header Fields Too Large";
    case 503: return "Service Unavailable";
    default: return "Error";
    }
}
}  // namespace

// One browser player: its WebSocket's frames to the host as messages, the host's messages
// back as frames. A frame that is not one valid message ends the connection, as a bad frame
// ends a TCP peer's.
class WebGate::Link : public QObject, public PeerLink {
public:
    Link(NetHost &host, QWebSocket *socket) : m_host(host), m_socket(socket)
    {
        socket->setParent(this);
        socket->setMaxAllowedIncomingFrameSize(kMaxMessageBytes);
        // A message may come in several frames, so the frame limit alone would not bound what is
        // gathered in memory.
        socket->setMaxAllowedIncomingMessageSize(kMaxMessageBytes);
        connect(socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &body) {
            if (const std::optional<NetMessage> m = decodeMessage(body))
                m_host.receive(this, *m);
            else
                fault();
        });
        connect(socket, &QWebSocket::textMessageReceived, this, [this] { fault(); });
        // deleteLater, not delete: the signal comes from the link's own child, which must not be
        // destroyed while it is still emitting. The entry in m_links turns null by itself.
        connect(socket, &QWebSocket::disconnected, this, [this] {
            m_host.detach(this);
            deleteLater();
        });
    }
    void sendMessage(const NetMessage &m) override { m_socket->sendBinaryMessage(encodeMessage(m)); }
    qint64 unsent() const override { return m_socket->bytesToWrite(); }
    void closeLink() override
    {
        if (m_closing)
            return;
        m_closing = true;
        m_socket->close();
        // A peer that never answers the close is cut off.
        QTimer::singleShot(kCloseGraceMs, m_socket, [s = QPointer<QWebSocket>(m_socket)] {
            if (s)
                s->abort();
        });
    }

private:
    void fault()
    {
        // Detached first, so the host lets go of this peer before the closing handshake starts;
        // the object lives on until the socket's disconnected signal.
        m_host.detach(this);
        m_socket->close(QWebSocketProtocol::CloseCodeProtocolError);
    }
    NetHost &m_host;
    QWebSocket *m_socket;
    bool m_closing = false;
};

WebGate::WebGate(NetHost &host, const WebLimits &limits, QObject *parent)
    : QObject(parent), m_host(host), m_limits(limits)
{
}

WebGate::~WebGate()
{
    // Link has no destructor that detaches it, so leaving the links to QObject's deletion of
    // children could leave the host with dangling peers.
    stop();
}

bool WebGate::listen(const QHostAddress &address, quint16 port)
{
    // Listening again starts over: present players are cut off and a new room code is drawn. If
    // the port cannot be had, m_server goes back to null, so isListening() is false and port()
    // gives 0.
    stop();
    m_server = new QTcpServer(this);
    m_server->setListenBacklogSize(1024);
    m_server->setMaxPendingConnections(m_limits.maxConnections);
    connect(m_server, &QTcpServer::newConnection, this, &WebGate::accept);
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    m_sockets = new QWebSocketServer(QStringLiteral("Quorvix"), QWebSocketServer::NonSecureMode, this);
    // Once upgrade() has called forget(), the 408 timer finds nothing to answer; this deadline
    // takes its place for the handshake.
    m_sockets->setHandshakeTimeout(m_limits.requestMs);
    connect(m_sockets, &QWebSocketServer::newConnection, this, &WebGate::adoptWebSockets);
    m_address = address;
    m_room = newRoomCode();
    return true;
}

void WebGate::stop()
{
    if (m_server) {
        m_server->close();
        delete m_server;
        m_server = nullptr;
    }
    m_pending.clear();
    for (const QPointer<Link> &link : m_links) {
        if (link) {
            m_host.detach(link);
            delete link;
        }
    }
    m_links.clear();
    // Handshakes under way and answers still being sent end here too.
    for (const QPointer<QTcpSocket> &socket : m_all) {
        if (socket) {
            // Cut before the abort and the deferred deletion: otherwise the destroyed handler
            // would run after m_connections is set to 0 below and take it to -1.
            socket->disconnect(this);
            socket->abort();
            socket->deleteLater();
        }
    }
    m_all.clear();
    m_connections = 0;
    delete m_sockets;
    m_sockets = nullptr;
}

bool WebGate::isListening() const
{
    return m_server && m_server->isListening();
}

quint16 WebGate::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString WebGate::errorString() const
{
    return m_error;
}

QString WebGate::joinAddress() const
{
    if (!isListening())
        return {};
    // Browsers keep what follows # to themselves, so the code is not in the request for the page;
    // upgrade() expects it later as the query room=CODE.
    return QStringLiteral("http://%1:%2/#%3").arg(m_address.toString()).arg(port()).arg(m_room);
}

void WebGate::accept()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        if (m_connections >= m_limits.maxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        // Counted down at destruction rather than at disconnect, so a connection that has become a
        // WebSocket still fills a place.
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        // The QTcpServer owns the sockets it hands out; without this, deleting the server in
        // stop() would delete them too.
        socket->setParent(this);
        eraseIf(m_all, [](const QPointer<QTcpSocket> &s) { return s.isNull(); });
        m_all.emplace_back(socket);
        // The socket holds at most one head; what is beyond stays in the kernel.
        socket->setReadBufferSize(m_limits.headBytes);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_pending.push_back(socket);
        // A head not complete in time is answered 408: a deadline of the request's own, so an
        // open host with nobody connecting runs no timer.
        QTimer::singleShot(m_limits.requestMs, socket, [this, socket] {
            if (std::find(m_pending.begin(), m_pending.end(), socket) != m_pending.end())
                reply(socket, 408);
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            forget(socket);
            socket->deleteLater();
        });
    }
}

void WebGate::forget(QTcpSocket *socket)
{
    // Drops the gate's handlers on this socket, the one that counts down included, so that one is
    // connected anew below. Calling this twice still leaves a single countdown.
    socket->disconnect(this);
    // Its count goes when it is destroyed, whoever destroys it.
    connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
    m_pending.erase(std::remove(m_pending.begin(), m_pending.end(), socket), m_pending.end());
}

void WebGate::readRequest(QTcpSocket *socket)
{
    // Only looked at, not taken: a WebSocket's handshake is read again by Qt's server.
    const QByteArray head = socket->peek(m_limits.headBytes);
    HttpRequest request;
    switch (readHttpHead(head, &request, m_limits.headBytes)) {
    case HttpHead::NeedMore: return;
    case HttpHead::TooLarge: return reply(socket, 431);
    case HttpHead::Malformed: return reply(socket, 400);
    case HttpHead::Ok: return answer(socket, request);
    }
}

bool WebGate::sameHost(const HttpRequest &request) const
{
    // Only the address the window shows: a page of another name that resolves to this
    // machine (DNS rebinding) is not this page.
    return request.host == QStringLiteral("%1:%2").arg(m_address.toString()).arg(port()).toLatin1();
}

void WebGate::answer(QTcpSocket *socket, const HttpRequest &request)
{
    if (request.method != "GET")
        return reply(socket, 405);
    // Checked before the path, so the page and the WebSocket are both held to it. upgrade() relies
    // on it, as it builds the expected origin from this same header.
    if (!sameHost(request))
        return reply(socket, 421);
    if (request.path == "/ws")
        return upgrade(socket, request);
    QByteArray type;
    const QByteArray body = request.query.isEmpty() ? page(request.path, &type) : QByteArray();
    // The type, not the body, tells whether a page was found. A request with a query skips the
    // lookup and gets 404.
    if (type.isEmpty())
        return reply(socket, 404);
    reply(socket, 200, type, body);
}

void WebGate::upgrade(QTcpSocket *socket, const HttpRequest &request)
{
    // Browsers let a page open a WebSocket to another site and name the page's origin in the
    // handshake, so the origin has to be compared here. The query must match exactly:
    // room=CODE&x=1 is refused.
    const QByteArray own = "http://" + request.host;
    if (request.origin != own || request.query != "room=" + m_room.toLatin1() || request.upgrade != "websocket"
        || !request.connection.contains("upgrade"))
        return reply(socket, 403);
    // Before the handover, or readRequest() would take the WebSocket's bytes for an HTTP request.
    forget(socket);
    m_sockets->handleConnection(socket);
}

void WebGate::adoptWebSockets()
{
    while (QWebSocket *socket = m_sockets->nextPendingConnection()) {
        auto *link = new Link(m_host, socket);
        link->setParent(this);
        eraseIf(m_links, [](const QPointer<Link> &l) { return l.isNull(); });
        m_links.emplace_back(link);
        // The link is already in m_links, so stop() finds it even if the host refuses it; after a
        // refusal it deletes itself once the socket disconnects.
        if (!m_host.attach(link)) {
            socket->close(QWebSocketProtocol::CloseCodeGoingAway);
        }
    }
}

QByteArray WebGate::page(const QByteArray &path, QByteArray *type) const
{
    struct File {
        const char *path, *resource, *type;
    };
    static constexpr File kFiles[] = {
        {"/", ":/web/index.html", "text/html; charset=utf-8"},
        {"/page.css", ":/web/page.css", "text/css; charset=utf-8"},
        {"/page.js", ":/web/page.js", "text/javascript; charset=utf-8"},
        {"/favicon.svg", ":/web/favicon.svg", "image/svg+xml"},
    };
    for (const File &f : kFiles) {
        // Whole paths are compared with a fixed table, so a request cannot name a resource or file
        // outside it.
        if (path != f.path)
            continue;
        QFile file(QString::fromLatin1(f.resource));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        *type = f.type;
        QByteArray body = file.readAll();
        if (path == "/")
            body.replace("@LANG@", m_language.toLatin1()).replace("@VERSION@", QByteArray::number(kNetProtocolVersion));
        return body;
    }
    return {};
}

void WebGate::reply(QTcpSocket *socket, int status, const QByteArray &type, const QByteArray &body)
{
    forget(socket);
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonOf(status) + "\r\n";
    if (!type.isEmpty())
        head += "Content-Type: " + type + "\r\n";
    if (status == 405)
        head += "Allow: GET\r\n";
    head += "Content-Length: " + QByteArray::number(body.size())
        + "\r\n"
          "Content-Security-Policy: default-src 'self'; base-uri 'none'; form-action 'none'; frame-ancestors 'none'\r\n"
          "X-Content-Type-Options: nosniff\r\n"
          "Referrer-Policy: no-referrer\r\n"
          "Cache-Control: no-store\r\n"
          "Connection: close\r\n\r\n";
    socket->write(head + body);
    // forget() took away the handler that deletes the socket on disconnect, so the socket now sees
    // to it itself.
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    socket->disconnectFromHost();
    // Whatever the peer still sends is not read; one that does not read its answer is cut.
    QTimer::singleShot(m_limits.requestMs, socket, [socket] { socket->abort(); });
}

}  // namespace qx

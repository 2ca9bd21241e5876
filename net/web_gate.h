#pragma once

#include "core/http_request.h"

#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

class QTcpServer;
class QTcpSocket;
class QWebSocketServer;

// The host's door for browser players: a small HTTP server for the page built into the
// program (web/, as resources: nothing is read from disk) and the WebSocket the page plays
// over. A WebSocket's binary frame is one message of the desktop protocol, the same CBOR body
// without the four-byte length (the frame carries the length), judged by the same reader and
// limits; each browser is a peer of the same NetHost, so it greets, plays and is dropped as a
// desktop player is. Listens only between listen() and stop().
//
// Qt's HTTP server module is a technical preview in Qt 6.4 and offers no limit on a request's
// head, no deadline for it and no cap on connections, so the head is read by core's
// readHttpHead and only the WebSocket's handshake and frames are Qt's (QWebSocketServer, fed
// the connection once its request was judged). A port to another Qt touches this class only.

namespace qx {

class NetHost;

struct WebLimits {
    int maxConnections = 128;  // page fetches, handshakes and WebSockets together
    int requestMs = 5000;      // a request's head must arrive within this
    qsizetype headBytes = kMaxHttpHead;
};

class WebGate : public QObject {
    Q_OBJECT
public:
    explicit WebGate(NetHost &host, const WebLimits &limits = {}, QObject *parent = nullptr);
    ~WebGate() override;

    bool listen(const QHostAddress &address, quint16 port = 0);
    void stop();
    bool isListening() const;
    quint16 port() const;
    QString errorString() const;

    // The short code a browser must join with (new at every listen()), and the address that
    // carries it, as the host's window shows it and its QR code holds it.
    QString roomCode() const { return m_room; }
    QString joinAddress() const;
    // The page's language: "es" or "en" as the host plays, or empty to follow the browser's.
    void setLanguage(const QString &language) { m_language = language; }
    int connectionCount() const { return m_connections; }

private:
    class Link;
    void accept();
    void readRequest(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const HttpRequest &request);
    void upgrade(QTcpSocket *socket, const HttpRequest &request);
    void reply(QTcpSocket *socket, int status, const QByteArray &type = {}, const QByteArray &body = {});
    void forget(QTcpSocket *socket);
    void adoptWebSockets();
    QByteArray page(const QByteArray &path, QByteArray *type) const;
    bool sameHost(const HttpRequest &request) const;

    NetHost &m_host;
    WebLimits m_limits;
    QTcpServer *m_server = nullptr;
    QWebSocketServer *m_sockets = nullptr;
    std::vector<QTcpSocket *> m_pending;  // connected, their request head not answered yet
    std::vector<QPointer<QTcpSocket>> m_all;  // every connection, to end them all at stop()
    std::vector<QPointer<Link>> m_links;
    int m_connections = 0;
    QHostAddress m_address;
    QString m_room;
    QString m_language;
    QString m_error;
};

}  // namespace qx

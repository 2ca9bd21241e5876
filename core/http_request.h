#pragma once

#include <QByteArray>

// The head of an HTTP request as the host's page server reads it, as pure code: bytes in,
// a verdict out, no sockets. Only what a browser sends to fetch a page or open a WebSocket
// passes: a request line of a method, an origin-form target and HTTP/1.1, then header lines
// of a token, a colon and printable text, all within kMaxHttpHead bytes. A request with a
// body, a header given twice that the server decides on, or a byte that has no place in a
// head is refused whole: the server answers it once and closes.

namespace qx {

// Chromium's requests for the page are well under 2 KiB; this leaves room for its cookies of
// other pages of the same address without letting a peer make the host hold much.
constexpr qsizetype kMaxHttpHead = 8192;

struct HttpRequest {
    QByteArray method;
    QByteArray path;   // the target before any '?'
    QByteArray query;  // after the '?', without it
    QByteArray host;
    QByteArray origin;
    QByteArray upgrade;     // lower-cased
    QByteArray connection;  // lower-cased
    QByteArray webSocketKey;
    QByteArray webSocketVersion;
};

enum class HttpHead { NeedMore, Ok, TooLarge, Malformed };

// Reads the head at the start of `bytes` (what has arrived so far). NeedMore while the blank
// line that ends it has not come and fewer than `limit` bytes have.
HttpHead readHttpHead(const QByteArray &bytes, HttpRequest *request, qsizetype limit = kMaxHttpHead);

}  // namespace qx

/*
 * Decides whether the bytes received so far hold a whole HTTP request head and splits it into an
 * HttpRequest. readHttpHead looks for the blank line, gives the first line to readRequestLine and
 * the others to readHeaderLine, which stores the headers fieldOf knows. The first line refused
 * makes the whole head Malformed, and the caller's request is written only when every line has
 * passed.
 */
#include "core/http_request.h"

#include <QList>

namespace qx {

namespace {

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    // Neither a blank nor a colon is a token character, so "Host :" is refused, and so is a header
    // line that starts with a blank to continue the one before.
    return QByteArrayView("!#$%&'*+-.^_`|~").contains(c);
}

bool isToken(QByteArrayView s)
{
    if (s.isEmpty())
        return false;
    for (const char c : s) {
        if (!isTokenChar(c))
            return false;
    }
    return true;
}

// Printable ASCII and tabs only: a header's value never carries a control byte, and bytes
// above ASCII have no business in what a browser sends this server.
bool isFieldValue(QByteArrayView s)
{
    for (const char c : s) {
        const uchar u = uchar(c);
        if (u != '\t' && (u < 0x20 || u >= 0x7f))
            return false;
    }
    return true;
}

bool isTarget(QByteArrayView s)
{
    if (s.isEmpty() || s.front() != '/' || s.size() > 1024)
        return false;
    for (const char c : s) {
        const uchar u = uchar(c);
        if (u <= 0x20 || u >= 0x7f)
            return false;
    }
    return true;
}

bool readRequestLine(QByteArrayView line, HttpRequest *r)
{
    const QList<QByteArrayView> parts = [&] {
        QList<QByteArrayView> out;
        qsizetype from = 0;
        // Runs one step past the last byte so that the last part is added too. Two blanks in a row
        // make an empty part: "GET  / HTTP/1.1" has four parts and is refused.
        for (qsizetype i = 0; i <= line.size(); ++i) {
            if (i == line.size() || line.at(i) == ' ') {
                out << line.sliced(from, i - from);
                from = i + 1;
            }
        }
        return out;
    }();
    if (parts.size() != 3 || !isToken(parts[0]) || !isTarget(parts[1]) || parts[2] != "HTTP/1.1")
        return false;
    r->method = parts[0].toByteArray();
    const qsizetype q = parts[1].indexOf('?');
    // "/a?b=1?c" gives the path "/a" and the query "b=1?c": only the first '?' divides.
    r->path = (q < 0 ? parts[1] : parts[1].first(q)).toByteArray();
    r->query = q < 0 ? QByteArray() : parts[1].sliced(q + 1).toByteArray();
    return true;
}

// The headers the server decides on; each may come once.
QByteArray *fieldOf(const QByteArray &lowerName, HttpRequest *r)
{
    if (lowerName == "host")
        return &r->host;
    if (lowerName == "origin")
        return &r->origin;
    if (lowerName == "upgrade")
        return &r->upgrade;
    if (lowerName == "connection")
        return &r->connection;
    if (lowerName == "sec-websocket-key")
        return &r->webSocketKey;
    if (lowerName == "sec-websocket-version")
        return &r->webSocketVersion;
    return nullptr;
}

bool readHeaderLine(QByteArrayView line, HttpRequest *r)
{
    const qsizetype colon = line.indexOf(':');
    if (colon <= 0 || !isToken(line.first(colon)))
        return false;
    const QByteArray value = line.sliced(colon + 1).toByteArray().trimmed();
    if (!isFieldValue(value))
        return false;
    const QByteArray name = line.first(colon).toByteArray().toLower();
    // The server reads no body: a request that announces one could smuggle a second request.
    if (name == "content-length" || name == "transfer-encoding")
        return false;
    QByteArray *field = fieldOf(name, r);
    // A header the server does not use is dropped once its form has been checked; it may be empty
    // or come more than once.
    if (!field)
        return true;
    // A field that is not empty marks its header as already seen. An empty value must therefore be
    // refused: once stored, it would let a second header of that name through.
    if (!field->isEmpty() || value.isEmpty())
        return false;
    *field = (name == "upgrade" || name == "connection") ? value.toLower() : value;
    return true;
}

}  // namespace

HttpHead readHttpHead(const QByteArray &bytes, HttpRequest *request, qsizetype limit)
{
    const qsizetype end = bytes.indexOf("\r\n\r\n");
    if (end < 0)
        return bytes.size() >= limit ? HttpHead::TooLarge : HttpHead::NeedMore;
    // The four bytes of the ending count towards the limit, in agreement with the test above:
    // `limit` bytes without an ending can no longer become a head that fits.
    if (end + 4 > limit)
        return HttpHead::TooLarge;
    HttpRequest r;
    const QByteArrayView head = QByteArrayView(bytes).first(end);
    qsizetype from = 0;
    bool first = true;
    // After the last line, from is head.size() + 2 and the loop ends. An empty head still gets one
    // pass, in which readRequestLine refuses its empty line.
    while (from <= head.size()) {
        qsizetype next = head.indexOf(QByteArrayView("\r\n"), from);
        if (next < 0)
            next = head.size();
        const QByteArrayView line = head.sliced(from, next - from);
        // A bare CR or LF inside a line is how one request hides in another.
        if (line.contains('\r') || line.contains('\n'))
            return HttpHead::Malformed;
        if (!(first ? readRequestLine(line, &r) : readHeaderLine(line, &r)))
            return HttpHead::Malformed;
        first = false;
        from = next + 2;
    }
    *request = r;
    return HttpHead::Ok;
}

}  // namespace qx

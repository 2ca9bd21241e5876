// The page server's request reader: for any bytes it gives a verdict that fits them (more is
// needed only while the head's end has not come within the limit), and a head it accepts is
// what a browser sends: a token for the method, a target of printable bytes starting with
// '/', and the same request whatever follows the head (a body or a next request cannot
// change what was read).

#include "core/http_request.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

namespace {

bool printable(const QByteArray &s)
{
    for (const char c : s) {
        if (c != '\t' && (uchar(c) < 0x20 || uchar(c) >= 0x7f))
            return false;
    }
    return true;
}

bool same(const HttpRequest &a, const HttpRequest &b)
{
    return a.method == b.method && a.path == b.path && a.query == b.query && a.host == b.host
        && a.origin == b.origin && a.upgrade == b.upgrade && a.connection == b.connection
        && a.webSocketKey == b.webSocketKey && a.webSocketVersion == b.webSocketVersion;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray all = fuzz::bytes(data, size);
    // The first byte chooses the limit, so small limits and their edges are explored too.
    const qsizetype limit = all.isEmpty() ? kMaxHttpHead : 16 + qsizetype(uchar(all.at(0))) * 8;
    const QByteArray input = all.mid(1);
    HttpRequest request;
    const HttpHead verdict = readHttpHead(input, &request, limit);
    const qsizetype end = input.indexOf("\r\n\r\n");
    switch (verdict) {
    case HttpHead::NeedMore: QX_FUZZ_CHECK(end < 0 && input.size() < limit); break;
    case HttpHead::TooLarge: QX_FUZZ_CHECK(end < 0 ? input.size() >= limit : end + 4 > limit); break;
    case HttpHead::Malformed: QX_FUZZ_CHECK(end >= 0 && end + 4 <= limit); break;
    case HttpHead::Ok: {
        QX_FUZZ_CHECK(end >= 0 && end + 4 <= limit);
        QX_FUZZ_CHECK(!request.method.isEmpty() && printable(request.method) && !request.method.contains(' '));
        QX_FUZZ_CHECK(request.path.startsWith('/') && !request.path.contains('?'));
        for (const char c : request.path + request.query)
            QX_FUZZ_CHECK(uchar(c) > 0x20 && uchar(c) < 0x7f);
        QX_FUZZ_CHECK(printable(request.host) && printable(request.origin) && printable(request.webSocketKey));
        QX_FUZZ_CHECK(request.upgrade == request.upgrade.toLower());
        // What follows the head changes nothing of it.
        HttpRequest again;
        QX_FUZZ_CHECK(readHttpHead(input.left(end + 4), &again, limit) == HttpHead::Ok && same(again, request));
        QX_FUZZ_CHECK(readHttpHead(input + "\r\nX: y\r\n\r\n", &again, limit) == HttpHead::Ok && same(again, request));
        break;
    }
    }
    // A head cut before its end always asks for more (or is too large), never a verdict on half of it.
    if (end > 0) {
        HttpRequest cut;
        const HttpHead early = readHttpHead(input.left(end + 3), &cut, limit);
        QX_FUZZ_CHECK(early == HttpHead::NeedMore || early == HttpHead::TooLarge);
    }
    return 0;
}

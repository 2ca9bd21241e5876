// The network message reader: any bytes, cut into any chunks, give whole messages or a clean
// refusal; never more buffered than one frame beyond the chunk just fed, and every message
// it gives is one the writer writes back to the same bytes (nothing half-read passes).

#include "core/net_message.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray all = fuzz::bytes(data, size);
    // The first byte chooses the chunk size, so the fuzzer explores the cuts too.
    const qsizetype chunk = all.isEmpty() ? 1 : 1 + qsizetype(uchar(all.at(0))) * 37;
    MessageReader reader;
    int messages = 0;
    for (qsizetype at = 0; at < all.size() && !reader.refused(); at += chunk) {
        reader.feed(all.mid(at, chunk));
        QX_FUZZ_CHECK(reader.buffered() <= chunk + kFrameHeaderBytes + kMaxMessageBytes);
        while (const std::optional<NetMessage> m = reader.next()) {
            ++messages;
            const QByteArray body = encodeMessage(*m);
            QX_FUZZ_CHECK(body.size() <= kMaxMessageBytes);
            const std::optional<NetMessage> again = decodeMessage(body);
            QX_FUZZ_CHECK(again && encodeMessage(*again) == body);
            if (m->type == NetType::Hello || m->type == NetType::Announce)
                QX_FUZZ_CHECK(m->text.size() <= kMaxPlayerName);
        }
        if (reader.refused())
            QX_FUZZ_CHECK(reader.buffered() == 0 && !reader.next());
    }
    // A body alone, without its frame, is judged the same way.
    if (const std::optional<NetMessage> m = decodeMessage(all))
        QX_FUZZ_CHECK(decodeMessage(encodeMessage(*m)).has_value());
    (void)messages;
    return 0;
}

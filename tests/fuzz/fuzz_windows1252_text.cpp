// What the topic inventor's boxes keep of any text: only characters a topic file holds, so
// that writing and reading give it back unchanged; nothing else is changed or reordered, and
// the caret stays inside the kept text.

#include "core/text_file.h"
#include "core/text_utils.h"

#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    // The first byte places the caret; the rest is UTF-16, lone surrogates and all.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t *>(data + 1), qsizetype((size - 1) / 2));
    int caret = int(data[0]) % (int(text.size()) + 1);
    const int caretBefore = caret;
    const QString kept = qx::keepWindows1252(text, &caret);

    if (qx::decodeWindows1252(qx::encodeWindows1252(kept)) != kept)
        abort();  // something kept that the file cannot hold
    if (caret < 0 || caret > kept.size() || caret > caretBefore)
        abort();
    // Kept characters keep their order: the result is a subsequence of the text.
    qsizetype at = 0;
    for (const QChar c : kept) {
        at = text.indexOf(c, at);
        if (at < 0)
            abort();
        ++at;
    }
    if (qx::keepWindows1252(kept) != kept)
        abort();
    return 0;
}

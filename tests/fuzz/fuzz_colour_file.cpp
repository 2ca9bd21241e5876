// The colour file reader: any Color.txt gives a real 24-bit colour that is never 0 (which
// would paint the screens black): the last line's colour, or the default blue.

#include "core/colour_file.h"
#include "core/text_file.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = QDir(fuzz::freshFolder()).filePath(QStringLiteral("Color.txt"));
    fuzz::writeFile(path, fuzz::bytes(data, size));
    constexpr Long current = 0x123456;

    const std::optional<Long> base = colourFileBase(path, current);
    QX_FUZZ_CHECK(base);
    QX_FUZZ_CHECK(*base > 0 && *base <= 0xFFFFFF);
    const QStringList lines = readTextLines(path)->lines;
    if (lines.isEmpty()) {
        QX_FUZZ_CHECK(*base == current);
    } else {
        const Long last = colourFileValue(lines.last());
        QX_FUZZ_CHECK(last >= 0 && last <= 0xFFFFFF);
        QX_FUZZ_CHECK(*base == (last == 0 ? kDefaultBase : last));
    }
    return 0;
}

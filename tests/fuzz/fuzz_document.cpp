// The help manual's reader: whatever the bytes, a plain file is read; the text holds no CR,
// and has one line break for each line end of the file (CR LF, a lone CR, a lone LF) outside
// UTF-16; a limit of k bytes reads what a file of the first k bytes would give, less a
// character the cut split (a UTF-8 text cut mid-character is still read as UTF-8: the start
// of the whole text, losing at most that character); and a file of ASCII text without CR
// comes back exactly as written.

#include "core/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringDecoder>
#include <algorithm>

using namespace qx;

namespace {

qsizetype lineEnds(const QByteArray &bytes)
{
    qsizetype ends = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++ends;
    }
    return ends;
}

bool validUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return !utf8.hasError();
}

bool plainAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0 && c != '\r'; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder();
    const QString whole = QDir(folder).filePath(QStringLiteral("whole.txt"));
    const QString part = QDir(folder).filePath(QStringLiteral("part.txt"));
    const QByteArray contents = fuzz::bytes(data, size);
    fuzz::writeFile(whole, contents);

    const std::optional<QString> text = readDocument(whole, contents.size());
    QX_FUZZ_CHECK(text);
    QX_FUZZ_CHECK(!text->contains(QLatin1Char('\r')));
    const bool utf16 = contents.startsWith("\xFF\xFE") || contents.startsWith("\xFE\xFF");
    if (!utf16)
        QX_FUZZ_CHECK(text->count(QLatin1Char('\n')) == lineEnds(contents));
    if (plainAscii(contents))
        QX_FUZZ_CHECK(*text == QString::fromLatin1(contents));

    // A limit from the input, so that every cut is tried.
    const qsizetype limit = size > 0 ? data[0] % (size + 1) : 0;
    const std::optional<QString> cut = readDocument(whole, limit);
    QX_FUZZ_CHECK(cut);
    // What a file of the first limit - j bytes gives, j < 4: 0 unless the cut split a UTF-8
    // character (the bytes before it then are UTF-8) or half a UTF-16 unit.
    const auto firstBytes = [&](qsizetype j) {
        fuzz::writeFile(part, contents.left(limit - j));
        return readDocument(part, limit + 1);
    };
    bool asAPrefix = false;
    for (qsizetype j = 0; j < 4 && j <= limit && !asAPrefix; ++j)
        asAPrefix = firstBytes(j) == cut && (j == 0 || (utf16 ? j == 1 : validUtf8(contents.left(limit - j))));
    QX_FUZZ_CHECK(asAPrefix);
    if (limit == contents.size() || validUtf8(contents.left(limit)))
        QX_FUZZ_CHECK(firstBytes(0) == cut);
    if (!utf16 && validUtf8(contents)) {
        // A UTF-8 text is cut at its last character boundary within the limit, and read as UTF-8.
        qsizetype j = 0;
        while (!validUtf8(contents.left(limit - j)))
            ++j;
        QX_FUZZ_CHECK(j < 4 && firstBytes(j) == cut && text->startsWith(*cut));
    }
    return 0;
}

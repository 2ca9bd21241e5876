// The text file reader and writer: whatever the bytes, reading never fails on a plain file;
// reading only the first k lines gives exactly the first k lines of a full read; and what
// writeTextLines writes, readTextLines gives back, for any text the file can hold: the lines
// it read itself, and lines made of the input taken as UTF-16 text (CR separating them, every
// character the code page has, a lone LF included).

#include "core/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>

using namespace qx;

namespace {

// The input as UTF-16 text, without the characters the code page does not have, cut into
// lines at each CR. Short lines only: every real topic or setting line is short, and the
// reader may bound a line's length.
QStringList holdableLines(const uint8_t *data, size_t size)
{
    QString text(qsizetype(qMin<size_t>(size / 2, 1024)), Qt::Uninitialized);
    std::memcpy(text.data(), data, size_t(text.size()) * sizeof(QChar));
    text.removeIf([](QChar c) { return decodeWindows1252(encodeWindows1252(QString(c))) != QString(c); });
    return text.split(QLatin1Char('\r'));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = fuzz::freshFolder();
    const QString input = QDir(folder).filePath(QStringLiteral("input.txt"));
    const QString output = QDir(folder).filePath(QStringLiteral("output.txt"));
    const QByteArray contents = fuzz::bytes(data, size);
    fuzz::writeFile(input, contents);

    const std::optional<TextLines> full = readTextLines(input);
    QX_FUZZ_CHECK(full);
    QX_FUZZ_CHECK(full->complete);

    // A limit taken from the input, so that every count of lines is tried.
    const int limit = size > 0 ? data[0] % 8 : 0;
    const std::optional<TextLines> first = readTextLines(input, limit);
    QX_FUZZ_CHECK(first);
    QX_FUZZ_CHECK(first->lines == full->lines.mid(0, limit));
    QX_FUZZ_CHECK(first->complete == (full->lines.size() <= limit));

    for (const QString &line : full->lines)
        QX_FUZZ_CHECK(!line.contains(QLatin1Char('\r')));

    // The lines read are text the file can hold (no CR, every character from the code page),
    // so writing them and reading them again must give the same lines.
    QX_FUZZ_CHECK(writeTextLines(output, full->lines));
    const std::optional<TextLines> again = readTextLines(output);
    QX_FUZZ_CHECK(again);
    QX_FUZZ_CHECK(again->lines == full->lines);

    const QStringList lines = holdableLines(data, size);
    QX_FUZZ_CHECK(writeTextLines(output, lines));
    const std::optional<TextLines> back = readTextLines(output);
    QX_FUZZ_CHECK(back);
    QX_FUZZ_CHECK(back->lines == lines);
    return 0;
}

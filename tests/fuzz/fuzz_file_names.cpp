// File names of any bytes: the name the game keeps gives back exactly the bytes it was read
// from, shows as text with no escape or replacement sign left in it, and equals Qt's own name
// whenever the bytes are UTF-8. A topic file named so (the input, made a name of one folder) is
// listed once, by those bytes, and reads back what was written into it.

#include "core/file_names.h"
#include "core/text_file.h"
#include "core/topics.h"
#include "tests/fuzz/fuzz_support.h"

#include <QStringDecoder>

#include <fcntl.h>
#include <unistd.h>

using namespace qx;

namespace {

bool noEscapeLeft(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate only as half of a pair.
        if (c.isHighSurrogate() ? i + 1 == text.size() || !text.at(i + 1).isLowSurrogate()
                                : c.isLowSurrogate() && (i == 0 || !text.at(i - 1).isHighSurrogate()))
            return false;
        if (c.isHighSurrogate())
            ++i;
    }
    return true;
}

void checkName(const QByteArray &bytes)
{
    const QString name = fileNameFromBytes(bytes);
    QX_FUZZ_CHECK(fileNameBytes(name) == bytes);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    const QString decoded = utf8.decode(bytes);
    QX_FUZZ_CHECK(hasUndecodedBytes(name) == utf8.hasError());
    if (!utf8.hasError())
        QX_FUZZ_CHECK(name == decoded);
    const QString readable = readableFileName(name);
    QX_FUZZ_CHECK(noEscapeLeft(readable));
    QX_FUZZ_CHECK(!readable.contains(QChar::ReplacementCharacter) || bytes.contains("\xEF\xBF\xBD"));
}

// The input as the name of one file of a folder: no slash and no NUL, neither "." nor "..",
// not hidden (the topic list leaves hidden files out), short enough for any file system.
QByteArray asTopicFileName(QByteArray bytes)
{
    bytes.replace('/', "");
    bytes.replace('\0', "");
    return "t" + bytes.left(200) + ".txt";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    checkName(input);

    const QString folder = QDir(fuzz::freshFolder()).filePath(QStringLiteral("Temas"));
    QDir().mkpath(folder);
    const QByteArray fileName = asTopicFileName(input);
    const QByteArray path = QFile::encodeName(folder) + '/' + fileName;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    QX_FUZZ_CHECK(fd >= 0);
    QX_FUZZ_CHECK(::write(fd, "NAME\r\nuno\r\n", 11) == 11 && ::close(fd) == 0);

    const QStringList listed = listTopicFiles(folder);
    QX_FUZZ_CHECK(listed.size() == 1);
    QX_FUZZ_CHECK(fileNameBytes(listed.first()) == fileName);
    const auto read = readTextLines(QDir(folder).filePath(listed.first()));
    QX_FUZZ_CHECK(read && read->lines == (QStringList{QStringLiteral("NAME"), QStringLiteral("uno")}));
    // By its bytes: the scratch folder's emptying goes through Qt, which would not see it.
    QX_FUZZ_CHECK(::unlink(path.constData()) == 0);
    return 0;
}

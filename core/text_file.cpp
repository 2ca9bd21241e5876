#include "core/text_file.h"

#include "core/file_names.h"
#include "core/save_leftovers.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qx {

namespace {

constexpr const char *kCodePage = "windows-1252";
constexpr qint64 kChunk = 64 * 1024;

// What each byte of the code page becomes in a line: one or two UTF-16 code units (ß has the
// two capitals "SS").
struct CodeTable {
    char16_t first[256];
    char16_t second[256];  // 0 when the byte gives one unit
    bool anySecond = false;
};

// Built once from Qt's own code page and case rules, so a line read through the table is what
// the decoder and QString::toUpper give, without a decoder per file or a case pass per line.
CodeTable makeCodeTable(LetterCase letterCase)
{
    CodeTable table{};
    QStringDecoder decoder(kCodePage);
    for (int b = 0; b < 256; ++b) {
        QString text = decoder.decode(QByteArray(1, char(b)));
        if (letterCase == LetterCase::Capitals)
            text = text.toUpper();
        Q_ASSERT(text.size() == 1 || text.size() == 2);
        table.first[b] = text.at(0).unicode();
        table.second[b] = text.size() > 1 ? text.at(1).unicode() : u'\0';
        table.anySecond = table.anySecond || table.second[b] != 0;
    }
    return table;
}

const CodeTable &codeTable(LetterCase letterCase)
{
    static const CodeTable asWritten = makeCodeTable(LetterCase::AsWritten);
    static const CodeTable capitals = makeCodeTable(LetterCase::Capitals);
    return letterCase == LetterCase::Capitals ? capitals : asWritten;
}

// Appends the bytes, turned into characters through the table, to the text.
void appendThrough(const CodeTable &table, const char *bytes, qsizetype size, QString &text)
{
    const auto *in = reinterpret_cast<const uchar *>(bytes);
    qsizetype units = size;
    if (table.anySecond) {
        for (qsizetype i = 0; i < size; ++i)
            units += table.second[in[i]] != 0;
    }
    const qsizetype at = text.size();
    text.resize(at + units);
    char16_t *out = reinterpret_cast<char16_t *>(text.data()) + at;
    for (qsizetype i = 0; i < size; ++i) {
        *out++ = table.first[in[i]];
        if (table.second[in[i]] != 0)
            *out++ = table.second[in[i]];
    }
}

// Splits the file's bytes into lines as they arrive, so a huge file is read only as far as
// needed, and keeps at most kMaxLineLength characters of a line, so one huge line costs
// neither memory nor time in the screens that show it. The lines go one after another into
// one string.
class LineSplitter {
public:
    LineSplitter(int maxLines, const CodeTable &table, qsizetype expectedBytes) : m_max(maxLines), m_table(table)
    {
        if (m_max >= 0)
            m_block.ends.reserve(std::min(m_max, 1024));
        m_block.text.reserve(std::min(expectedBytes, kChunk));
    }

    // Feeds more bytes; returns false once maxLines lines are complete and more text follows.
    bool feed(const char *bytes, qsizetype size)
    {
        qsizetype at = 0;
        while (at < size) {
            if (m_afterCr) {
                m_afterCr = false;
                if (bytes[at] == '\n' && ++at == size)
                    break;
            }
            if (full()) {
                m_overflow = true;
                return false;
            }
            const void *cr = std::memchr(bytes + at, '\r', size_t(size - at));
            const qsizetype end = cr ? static_cast<const char *>(cr) - bytes : size;
            keep(bytes + at, end - at);
            if (!cr)
                break;
            endLine();
            m_afterCr = true;
            at = end + 1;
        }
        return true;
    }

    TextBlock finish()
    {
        if (m_started && !m_overflow) {
            if (full())
                m_overflow = true;
            else
                endLine();
        }
        m_block.complete = !m_overflow;
        return std::move(m_block);
    }

private:
    bool full() const { return m_max >= 0 && m_block.ends.size() >= m_max; }

    // Characters of the current line, up to the bound; the rest of the line is dropped.
    void keep(const char *bytes, qsizetype size)
    {
        const qsizetype room = kMaxLineLength - m_kept;
        appendThrough(m_table, bytes, std::min(size, room), m_block.text);
        m_kept += std::min(size, room);
        m_started = m_started || size > 0;
    }

    void endLine()
    {
        m_block.ends.append(m_block.text.size());
        m_kept = 0;
        m_started = false;
    }

    int m_max;
    const CodeTable &m_table;
    TextBlock m_block;
    qsizetype m_kept = 0;    // bytes of the current line kept so far
    bool m_started = false;  // the current line has had a character, so the file's end ends it
    bool m_afterCr = false;
    bool m_overflow = false;
};

}  // namespace

QString decodeWindows1252(const QByteArray &bytes)
{
    QStringDecoder decoder(kCodePage);
    return decoder.decode(bytes);
}

QString decodePlainText(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(QStringConverter::Utf16, QStringConverter::Flag::Stateless);
        return utf16.decode(bytes);
    }
    // The decoder drops a leading byte order mark; without the stateless flag a sequence cut
    // at the end of the file would pass as valid.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWindows1252(bytes);
}

QByteArray encodeWindows1252(const QString &text)
{
    QStringEncoder encoder(kCodePage);
    QByteArray bytes = encoder.encode(text);
    return bytes;
}

std::optional<TextBlock> readTextBlock(const QString &path, int maxLines, LetterCase letterCase)
{
    QFile file;
    // By the name's own bytes: a topic file's name need not be UTF-8 (core/file_names.h).
    if (!openFileByName(file, path, QIODevice::ReadOnly | QIODevice::Unbuffered))
        return std::nullopt;
    // The size at opening bounds the reads, so that a topic file takes a single read and no
    // second one to find its end. A device that tells no size is read until it ends.
    const qint64 size = file.size();
    qint64 left = size > 0 ? size : std::numeric_limits<qint64>::max();
    LineSplitter splitter(maxLines, codeTable(letterCase), size);
    char chunk[kChunk];
    while (left > 0) {
        const qint64 wanted = std::min(left, kChunk);
        // QFile reads on until the chunk is full or the file ends: a short chunk is the end.
        const qint64 got = file.read(chunk, wanted);
        if (got < 0)
            return std::nullopt;
        left -= got;
        if (!splitter.feed(chunk, got) || got < wanted)
            break;
    }
    return splitter.finish();
}

std::optional<TextLines> readTextLines(const QString &path, int maxLines, LetterCase letterCase)
{
    const std::optional<TextBlock> block = readTextBlock(path, maxLines, letterCase);
    if (!block)
        return std::nullopt;
    TextLines read{{}, block->complete};
    read.lines.reserve(block->ends.size());
    qsizetype begin = 0;
    for (const qsizetype end : block->ends) {
        read.lines.append(end == begin ? QString() : block->text.mid(begin, end - begin));
        begin = end;
    }
    return read;
}

namespace {

// The new text goes into a temporary file of the game's own name (core/save_leftovers.h)
// beside the old one and replaces it in one rename only when every step has succeeded: a full
// disk, a failed write or a kill on the way leaves the old file whole. A link is written
// through, to the file it names, as an editor would. The final name may carry bytes that are
// not UTF-8 (core/file_names.h): the temporary file, which Qt makes, is named after the name as
// it reads, and the rename and the permissions go by the final name's own bytes.
class DiskSaveFile : public SaveFile {
public:
    explicit DiskSaveFile(const QString &path)
        : m_target(fileKindAt(path, false) == FileKind::Link ? linkTargetByName(path) : path),
          m_file(saveTemporaryTemplate(QFileInfo(m_target).path() + u'/' + readableFileName(QFileInfo(m_target).fileName())))
    {
    }
    bool open() override { return m_file.open(); }
    bool write(const QByteArray &bytes) override { return m_file.write(bytes) == bytes.size(); }
    bool flush() override;
    bool commit() override;
    void cancel() override { m_file.remove(); }

private:
    QString m_target;
    QTemporaryFile m_file;  // removes itself unless committed
};

// The buffered bytes reach the file, and the file system has taken them. A full disk shows
// here at the latest: writes only filled QFile's buffer.
bool DiskSaveFile::flush()
{
    if (!m_file.flush())
        return false;
#ifdef Q_OS_UNIX
    // Some file systems (network ones) report a lack of space only when the data is synced;
    // one that cannot sync at all is no failure.
#ifdef Q_OS_LINUX
    const int synced = ::fdatasync(m_file.handle());
#else
    const int synced = ::fsync(m_file.handle());
#endif
    if (synced != 0 && errno != EINVAL && errno != ENOSYS)
        return false;
#endif
    return true;
}

bool DiskSaveFile::commit()
{
    // QTemporaryFile makes its file readable by its owner alone; the saved file keeps the
    // old one's permissions, or gets the usual ones when it is new.
#ifdef Q_OS_WIN
    m_file.setPermissions(QFileInfo::exists(m_target) ? QFile::permissions(m_target)
                                                      : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser
                                                            | QFile::WriteUser | QFile::ReadGroup | QFile::ReadOther);
    m_file.close();
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(m_file.fileName().toStdWString()),
                            std::filesystem::path(m_target.toStdWString()), error);
    if (error)
        return false;
#else
    const QByteArray target = fileNameBytes(m_target);
    struct stat old;
    const mode_t mode = ::stat(target.constData(), &old) == 0 ? old.st_mode & 0777 : 0644;
    // A file system without permissions (FAT) refuses the change, as it always did quietly.
    (void)::fchmod(m_file.handle(), mode);
    m_file.close();
    // The rename replaces the old file atomically; QFile::rename refuses to replace one.
    if (::rename(QFile::encodeName(m_file.fileName()).constData(), target.constData()) != 0)
        return false;
#endif
    m_file.setAutoRemove(false);
    return true;
}

}  // namespace

std::unique_ptr<SaveFile> saveFileAt(const QString &path)
{
    return std::make_unique<DiskSaveFile>(path);
}

bool writeTextLines(SaveFile &file, const QStringList &lines)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    if (!file.open())
        return false;
    // The first step that fails cancels the save: the old file stays whole.
    if (!file.write(encodeWindows1252(text)) || !file.flush() || !file.commit()) {
        file.cancel();
        return false;
    }
    return true;
}

bool writeTextLines(const QString &path, const QStringList &lines)
{
    return writeTextLines(*saveFileAt(path), lines);
}

namespace {

// A file of the caller's, new and open: written in place, its buffer flushed (a full disk
// shows there at the latest on a local disk, where writes only filled the buffer).
class NewFileSave : public SaveFile {
public:
    explicit NewFileSave(QFileDevice &file) : m_file(file) {}
    bool open() override { return m_file.isOpen(); }
    bool write(const QByteArray &bytes) override { return m_file.write(bytes) == bytes.size(); }
    bool flush() override { return m_file.flush(); }
    bool commit() override { return true; }
    void cancel() override {}  // the caller removes the file

private:
    QFileDevice &m_file;
};

}  // namespace

std::unique_ptr<SaveFile> newFileSave(QFileDevice &file)
{
    return std::make_unique<NewFileSave>(file);
}

namespace {

// The first limit bytes of a text (read holds up to 3 more, when the file has them), without
// a character that the cut splits in two: a UTF-8 sequence that the bytes after the cut
// complete, or half a UTF-16 unit. In a text that is not UTF-8 (Windows-1252, where any byte
// is a whole character) every byte is kept.
QByteArray atCharacterBoundary(const QByteArray &read, qsizetype limit)
{
    const QByteArray bytes = read.left(limit);
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return bytes.left(bytes.size() & ~qsizetype(1));
    qsizetype lead = bytes.size() - 1;
    while (lead > 0 && bytes.size() - lead < 4 && (uchar(bytes.at(lead)) & 0xC0) == 0x80)
        --lead;
    if (lead < 0)
        return bytes;
    const uchar first = uchar(bytes.at(lead));
    const qsizetype length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : first >= 0xC0 ? 2 : 1;
    if (bytes.size() - lead >= length || lead + length > read.size())
        return bytes;
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // The decoder decodes when its result is taken as a string.
    const QString decoded = utf8.decode(read.left(lead + length));
    return utf8.hasError() ? bytes : bytes.left(lead);
}

}  // namespace

std::optional<QString> readDocument(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Three bytes past the limit tell whether a character runs across it.
    const QByteArray read = file.read(maxBytes + 3);
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    // A longer file is shown as far as maxBytes goes, cut between two characters.
    const QByteArray bytes = read.size() <= maxBytes ? read : atCharacterBoundary(read, maxBytes);
    QString text = decodePlainText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

}  // namespace qx

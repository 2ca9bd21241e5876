#include "core/file_names.h"

#include "core/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <QDirIterator>
#endif

namespace qx {

namespace {

constexpr char16_t kFirstEscape = 0xDC80;
constexpr char16_t kLastEscape = 0xDCFF;

// The length of the valid UTF-8 sequence that starts at p (1 to 4 bytes), or 0 when none
// does: a stray continuation byte, a cut sequence, an overlong form, an encoded surrogate or a
// code point past U+10FFFF. These are the rules of Qt's own decoder, so every name Qt's
// listing would have given comes out the same.
int sequenceLength(const uchar *p, qsizetype left)
{
    const uchar lead = p[0];
    if (lead < 0x80)
        return 1;
    int length = 0;
    uchar low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;   // below: an overlong form
        high = lead == 0xED ? 0x9F : 0xBF;  // above: a surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;   // below: an overlong form
        high = lead == 0xF4 ? 0x8F : 0xBF;  // above: past U+10FFFF
    } else {
        return 0;
    }
    if (left < length || p[1] < low || p[1] > high)
        return 0;
    for (int i = 2; i < length; ++i) {
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    }
    return length;
}

// The character of a valid sequence (sequenceLength), in UTF-16.
void appendCodePoint(QString &text, const uchar *p, int length)
{
    static constexpr uchar kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = p[0] & kLeadBits[length];
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (p[i] & 0x3F);
    if (QChar::requiresSurrogates(code)) {
        text.append(QChar(QChar::highSurrogate(code)));
        text.append(QChar(QChar::lowSurrogate(code)));
    } else {
        text.append(QChar(char16_t(code)));
    }
}

// A lone surrogate of the escape range; the low half of a pair is a character of its own.
bool isEscape(const QString &name, qsizetype i)
{
    const char16_t unit = name.at(i).unicode();
    return unit >= kFirstEscape && unit <= kLastEscape && (i == 0 || !name.at(i - 1).isHighSurrogate());
}

}  // namespace

QString fileNameFromBytes(const QByteArray &bytes)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    qsizetype valid = 0;
    for (int length = 0; valid < size && (length = sequenceLength(p + valid, size - valid)) > 0;)
        valid += length;
    // Nearly every name is UTF-8 and takes Qt's decoder whole, but for a leading byte order
    // mark, which that decoder drops: a name is bytes, every one kept.
    if (valid == size && !bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes);
    QString name;
    name.reserve(size);
    for (qsizetype at = 0; at < size;) {
        const int length = sequenceLength(p + at, size - at);
        if (length == 0) {
            // Never an ASCII byte: those are always valid.
            name.append(QChar(char16_t(0xDC00 + p[at])));
            ++at;
            continue;
        }
        appendCodePoint(name, p + at, length);
        at += length;
    }
    return name;
}

bool hasUndecodedBytes(const QString &name)
{
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (isEscape(name, i))
            return true;
    }
    return false;
}

QByteArray fileNameBytes(const QString &name)
{
    if (!hasUndecodedBytes(name))
        return name.toUtf8();
    QByteArray bytes;
    bytes.reserve(name.size() * 3);
    qsizetype run = 0;  // where the text since the last escape begins
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i))
            continue;
        bytes += QStringView(name).mid(run, i - run).toUtf8();
        bytes += char(name.at(i).unicode() - 0xDC00);
        run = i + 1;
    }
    bytes += QStringView(name).mid(run).toUtf8();
    return bytes;
}

QString readableFileName(const QString &name)
{
    if (!hasUndecodedBytes(name))
        return name;
    QString readable;
    readable.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (!isEscape(name, i)) {
            readable.append(name.at(i));
            continue;
        }
        const int byte = name.at(i).unicode() - 0xDC00;
        const QString character = decodeWindows1252(QByteArray(1, char(byte)));
        // The bytes Windows-1252 leaves undefined decode to a control character (or to the
        // replacement sign), which no one can read: their number instead.
        const bool undefined = character.size() != 1 || character.at(0).category() == QChar::Other_Control
                               || character.at(0) == QChar::ReplacementCharacter;
        readable += undefined ? QStringLiteral("\\x") + QString::number(byte, 16).toUpper() : character;
    }
    return readable;
}

#ifdef Q_OS_UNIX

bool openFileByName(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    if (mode & QIODevice::WriteOnly)
        return false;  // the writers have their own ways (text_file.h)
    const QByteArray bytes = fileNameBytes(path);
    int fd;
    do {
        fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // A folder opens for reading on Linux; QFile's own open refuses one, and so does this.
    struct stat info;
    if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode) || !file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool createFileByName(QFile &file, const QString &path)
{
    const int fd = ::open(fileNameBytes(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
}

FileKind fileKindAt(const QString &path, bool followLinks)
{
    const QByteArray bytes = fileNameBytes(path);
    struct stat info;
    if ((followLinks ? ::stat(bytes.constData(), &info) : ::lstat(bytes.constData(), &info)) != 0)
        return FileKind::Missing;
    if (S_ISREG(info.st_mode))
        return FileKind::File;
    if (S_ISDIR(info.st_mode))
        return FileKind::Folder;
    return S_ISLNK(info.st_mode) ? FileKind::Link : FileKind::Other;
}

QString linkTargetByName(const QString &path)
{
    QByteArray target(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlink(fileNameBytes(path).constData(), target.data(), size_t(target.size()));
    if (length <= 0 || length >= target.size())
        return {};
    target.truncate(length);
    return QDir::cleanPath(QDir(QFileInfo(path).absolutePath()).absoluteFilePath(fileNameFromBytes(target)));
}

bool removeFileByName(const QString &path)
{
    return ::unlink(fileNameBytes(path).constData()) == 0;
}

bool renameFileByName(const QString &from, const QString &to)
{
    return ::rename(fileNameBytes(from).constData(), fileNameBytes(to).constData()) == 0;
}

QStringList folderFileNames(const QString &folder)
{
    QStringList names;
    DIR *dir = ::opendir(fileNameBytes(folder).constData());
    if (!dir)
        return names;
    while (const dirent *entry = ::readdir(dir)) {
        const char *name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        // The listing tells the kind of most entries; only a link, or a file system that does
        // not say, costs a look at the file (after links: a link to a file is listed).
        bool file = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat info;
            file = ::fstatat(::dirfd(dir), name, &info, 0) == 0 && S_ISREG(info.st_mode);
        }
        if (file)
            names.append(fileNameFromBytes(QByteArray(name)));
    }
    ::closedir(dir);
    return names;
}

#else

// Elsewhere file names are UTF-16 and Qt reaches every one.
bool openFileByName(QFile &file, const QString &path, QIODevice::OpenMode mode)
{
    file.setFileName(path);
    return !(mode & QIODevice::WriteOnly) && file.open(mode);
}

bool createFileByName(QFile &file, const QString &path)
{
    file.setFileName(path);
    return file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
}

FileKind fileKindAt(const QString &path, bool followLinks)
{
    const QFileInfo info(path);
    if (!followLinks && info.isSymLink())
        return FileKind::Link;
    return !info.exists() ? FileKind::Missing : info.isFile() ? FileKind::File : info.isDir() ? FileKind::Folder : FileKind::Other;
}

QString linkTargetByName(const QString &path)
{
    return QFileInfo(path).symLinkTarget();
}

bool removeFileByName(const QString &path)
{
    return QFile::remove(path);
}

bool renameFileByName(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::rename(from, to);
}

QStringList folderFileNames(const QString &folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::Files | QDir::Hidden);
    while (it.hasNext()) {
        it.next();
        names.append(it.fileName());
    }
    return names;
}

#endif

}  // namespace qx

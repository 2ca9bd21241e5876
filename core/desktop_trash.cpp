#include "core/desktop_trash.h"

#include "core/file_names.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace qx {

#ifdef Q_OS_UNIX

namespace {

bool makePrivateFolder(const QString &path)
{
    return ::mkdir(fileNameBytes(path).constData(), 0700) == 0 || errno == EEXIST;
}

// The information file, whole on the disk before the file moves: a desktop restores from it.
bool writeTrashInfo(int fd, const QString &originalPath)
{
    const QByteArray info = "[Trash Info]\nPath=" + fileNameBytes(originalPath).toPercentEncoding("/")
                            + "\nDeletionDate="
                            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")).toUtf8() + "\n";
    qsizetype written = 0;
    while (written < info.size()) {
        const ssize_t step = ::write(fd, info.constData() + written, size_t(info.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return false;
        written += step;
    }
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool isOwnFolder(const QString &path)
{
    struct stat info;
    return ::lstat(fileNameBytes(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid();
}

bool onDevice(const QString &path, dev_t device)
{
    struct stat info;
    return ::stat(fileNameBytes(path).constData(), &info) == 0 && info.st_dev == device;
}

// The trash a file on this device goes to, as freedesktop.org's trash rules have it
// (and Qt's moveToTrash takes it): the home trash when it is on the file's file system, else,
// for a file off the home's file system, the top of its file system's own, $topdir/.Trash/$uid
// under a shared sticky .Trash, else $topdir/.Trash-$uid. Empty when none can be made: a move
// there is a rename, nothing copied.
QString trashFolderFor(const QString &path, dev_t device)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString home = QDir(dataHome).filePath(QStringLiteral("Trash"));
    if (QDir().mkpath(dataHome) && makePrivateFolder(home) && onDevice(home, device))
        return home;
    // A file of the home's own file system has the home trash or none (never a trash at the
    // top of the system's disk).
    if (onDevice(QDir::homePath(), device))
        return {};
    const QString top = QStorageInfo(QFileInfo(path).absolutePath()).rootPath();
    if (top.isEmpty() || !onDevice(top, device))
        return {};
    const QString uid = QString::number(::getuid());
    const QString shared = QDir(top).filePath(QStringLiteral(".Trash"));
    struct stat info;
    if (::lstat(fileNameBytes(shared).constData(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)) {
        const QString mine = shared + u'/' + uid;
        if (makePrivateFolder(mine) && isOwnFolder(mine))
            return mine;
    }
    const QString own = QDir(top).filePath(QStringLiteral(".Trash-") + uid);
    return makePrivateFolder(own) && isOwnFolder(own) ? own : QString();
}

}  // namespace

bool moveToTrashByName(const QString &path)
{
    struct stat file;
    if (::lstat(fileNameBytes(path).constData(), &file) != 0)
        return false;
    const QString trash = trashFolderFor(path, file.st_dev);
    const QString files = trash + QStringLiteral("/files"), infos = trash + QStringLiteral("/info");
    if (trash.isEmpty() || !makePrivateFolder(files) || !makePrivateFolder(infos) || !onDevice(files, file.st_dev))
        return false;
    const QString original = QFileInfo(path).absoluteFilePath();
    const QString name = QFileInfo(path).fileName();
    for (int n = 0; n < 1000; ++n) {
        const QString trashed = n == 0 ? name : name + QStringLiteral("-%1").arg(n, 4, 10, QLatin1Char('0'));
        const QString info = infos + u'/' + trashed + QStringLiteral(".trashinfo");
        const int fd = ::open(fileNameBytes(info).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            return false;
        const QString target = files + u'/' + trashed;
        const bool free = fileKindAt(target, false) == FileKind::Missing;
        const bool written = free && writeTrashInfo(fd, original);
        const bool closed = ::close(fd) == 0;
        if (written && closed && renameFileByName(path, target))
            return true;
        removeFileByName(info);
        if (!free)
            continue;
        return false;
    }
    return false;
}


#else

bool moveToTrashByName(const QString &path)
{
    return QFile::moveToTrash(path);
}

#endif

}  // namespace qx

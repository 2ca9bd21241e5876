#include "core/topic_edit.h"

#include "core/file_names.h"
#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/topic_choice.h"
#include "core/topics.h"

#include <QCryptographicHash>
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
#endif
#include <unistd.h>

namespace qx {

namespace {

// A topic plays its first kTopicRows - 1 phrases; a few more lines are read so that a longer
// file is noticed, never the whole of a huge one.
constexpr int kReadLines = kTopicRows + 1;

Integer indexOf(const QStringList &files, const QStringList &before, Integer index)
{
    // A negative index names no topic (nothing chosen, or a list that failed): it stays so.
    if (index < 0)
        return index;
    const qsizetype found = index < before.size() ? files.indexOf(before.at(index)) : -1;
    return found < 0 ? Integer(0) : Integer(found);
}

}  // namespace

std::optional<EditableTopic> readEditableTopic(const QString &path)
{
    const std::optional<TextLines> read = readTextLines(path, kReadLines, LetterCase::Capitals);
    if (!read)
        return std::nullopt;
    EditableTopic topic;
    if (read->lines.isEmpty())
        return topic;
    // A lone LF is part of a line to the reader; the inventor's boxes hold one line each, so
    // it is a blank there, as a pasted line break is.
    topic.name = trimBlanks(oneLine(listedTopicName(read->lines.first())));
    for (qsizetype i = 1; i < read->lines.size(); ++i) {
        const QString phrase = trimBlanks(oneLine(read->lines.at(i)));
        if (phrase.isEmpty())
            continue;
        if (topic.phrases.size() == kTopicRows - 1) {
            topic.tooMany = true;
            break;
        }
        topic.phrases.append(phrase);
    }
    topic.tooMany = topic.tooMany || !read->complete;
    return topic;
}

QByteArray fileDigest(const QString &path)
{
    QFile file;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!openFileByName(file, path) || !hash.addData(&file))
        return {};
    return hash.result();
}

namespace {

bool isTrashFolder(const QString &folder)
{
    const QFileInfo info(folder);
    const QString uid = QString::number(::getuid());
    const QString home = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Trash"));
    return info.canonicalFilePath() == QFileInfo(home).canonicalFilePath()
        || info.fileName() == QStringLiteral(".Trash-") + uid
        || (info.fileName() == uid && QFileInfo(info.path()).fileName() == QStringLiteral(".Trash"));
}

bool isWholeTrashInfo(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.readLine().trimmed() == "[Trash Info]" && file.readAll().contains("Path=");
}

#ifdef Q_OS_UNIX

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

// The trash a file on this device goes to, as the freedesktop.org trash specification has it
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

// Qt's moveToTrash reaches no name that is not UTF-8, so such a file takes the trash's steps
// here, by its bytes: an information file made exclusively under a free name and written
// whole, then the rename. Any failure removes the information file and leaves the file.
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

#endif

}  // namespace

bool moveToDesktopTrash(const QString &path)
{
#ifdef Q_OS_UNIX
    if (hasUndecodedBytes(path))
        return moveToTrashByName(path);
#endif
    QString moved;
    if (!QFile::moveToTrash(path, &moved))
        return false;
    const QFileInfo inTrash(moved);
    const QString trash = QFileInfo(inTrash.path()).path();
    const QString info = QDir(trash).filePath(QStringLiteral("info/") + inTrash.fileName() + QStringLiteral(".trashinfo"));
    if (QFileInfo(inTrash.path()).fileName() == QStringLiteral("files") && isTrashFolder(trash) && isWholeTrashInfo(info))
        return true;
    // A trash that could not be made (Qt then takes the working folder for it) or an
    // information file a full disk left empty: no desktop could put the file back.
    if (QFile::rename(moved, path)) {
        QFile::remove(info);
        // The folders a move into a folder that is no trash made, when it left nothing else in them.
        if (!isTrashFolder(trash)) {
            QDir(trash).rmdir(QStringLiteral("files"));
            QDir(trash).rmdir(QStringLiteral("info"));
        }
    }
    return false;
}

QString topicFilePath(const SharedState &s, const QString &fileName)
{
    return QDir(s.path(topicFolderName(s))).filePath(fileName);
}

QList<TopicFileEntry> topicFileEntries(const SharedState &s)
{
    QList<TopicFileEntry> entries;
    for (const QString &file : listTopicFiles(s.path(topicFolderName(s)))) {
        const std::optional<TextLines> first = readTextLines(topicFilePath(s, file), 1, LetterCase::Capitals);
        const QString name = first && !first->lines.isEmpty() ? trimBlanks(listedTopicName(first->lines.first()))
                                                              : QString();
        entries.append({file, readableFileName(file), name.isEmpty() ? readableFileName(file) : name});
    }
    return entries;
}

QStringList topicFiles(const SharedState &s)
{
    return listTopicFiles(s.path(topicFolderName(s)));
}

QString fileReadingAs(const QStringList &files, const QString &fileName)
{
    if (files.contains(fileName))
        return fileName;
    for (const QString &file : files) {
        if (hasUndecodedBytes(file) && readableFileName(file) == fileName)
            return file;
    }
    return fileName;
}

void reloadTopics(SharedState &s, const QStringList &filesBefore)
{
    const QStringList files = topicFiles(s);
    eLoadWords(s, files);
    s.gTopicIndex = indexOf(files, filesBefore, s.gTopicIndex);
    s.gSavedTopic = indexOf(files, filesBefore, s.gSavedTopic);
    s.gTourStart = indexOf(files, filesBefore, s.gTourStart);
}

}  // namespace qx

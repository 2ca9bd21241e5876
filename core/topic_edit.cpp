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

// Qt's moveToTrash reaches no name that is not UTF-8, so such a file takes the steps of the
// freedesktop.org trash here: the home trash, only when the file is on its file system (a move
// there is a rename, nothing copied), an information file made exclusively under a free name,
// then the rename. A file elsewhere (a stick) is refused, which the specification allows, and
// stays where it is.
bool moveToHomeTrashByName(const QString &path)
{
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    const QString trash = QDir(dataHome).filePath(QStringLiteral("Trash"));
    const QString files = trash + QStringLiteral("/files"), infos = trash + QStringLiteral("/info");
    if (!QDir().mkpath(dataHome) || !makePrivateFolder(trash) || !makePrivateFolder(files) || !makePrivateFolder(infos))
        return false;
    struct stat file, folder;
    if (::lstat(fileNameBytes(path).constData(), &file) != 0 || ::stat(fileNameBytes(files).constData(), &folder) != 0
        || file.st_dev != folder.st_dev)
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
        return moveToHomeTrashByName(path);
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

void reloadTopics(SharedState &s, const QStringList &filesBefore)
{
    const QStringList files = topicFiles(s);
    eLoadWords(s, files);
    s.gTopicIndex = indexOf(files, filesBefore, s.gTopicIndex);
    s.gSavedTopic = indexOf(files, filesBefore, s.gSavedTopic);
    s.gTourStart = indexOf(files, filesBefore, s.gTourStart);
}

}  // namespace qx

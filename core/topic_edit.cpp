#include "core/topic_edit.h"

#include "core/desktop_trash.h"
#include "core/file_names.h"
#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/topic_choice.h"
#include "core/topics.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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

}  // namespace

bool moveToDesktopTrash(const QString &path)
{
    // Qt's own move reaches no name that is not UTF-8 (core/file_names.h).
    if (hasUndecodedBytes(path))
        return moveToTrashByName(path);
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

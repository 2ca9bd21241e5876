#include "core/topic_edit.h"

#include "core/new_topic.h"
#include "core/text_file.h"
#include "core/topic_choice.h"
#include "core/topics.h"

#include <QDir>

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
        entries.append({file, name.isEmpty() ? file : name});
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

/*
 * Finds, reads, cleans and writes the hints that go with a topic file. Hint text passes through
 * hintText both when it is read and when it is written, and phrases are compared by hintKey
 * instead of letter for letter. TopicHints turns the list readHints gives into a hash for lookups.
 * topicPhraseHint reads the hint file again at each call, so it sees the file as it is on disk at
 * that moment.
 */
#include "core/hints.h"

#include "core/file_names.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topic_rows.h"
#include "core/topics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace qx {

namespace {

const QChar kSeparator = u'\t';

bool keepsInHint(QChar c)
{
    // Windows-1252 has control and format characters of its own, such as the soft hyphen U+00AD,
    // so belonging to it is not enough.
    const QChar::Category category = c.category();
    if (category == QChar::Other_Control || category == QChar::Other_Format)
        return false;
    return isWindows1252(c);
}

}  // namespace

QString hintFilePath(const QString &topicPath)
{
    const QFileInfo topic(topicPath);
    const QString name = topic.fileName();
    // Only the last ".txt" goes: "NOTAS.TXT" and "a.b.txt" keep the rest of their names.
    const QString base = name.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive) ? name.chopped(4) : name;
    return topic.dir().filePath(base + QStringLiteral(".hints"));
}

QString hintText(const QString &text, bool *changed)
{
    QString kept;
    kept.reserve(text.size());
    bool dropped = false;
    for (const QChar c : text) {
        // Blanks are tested before keepsInHint, which would drop a tab or line break as a control
        // character and join the words around it.
        if (c.isSpace())
            kept += u' ';
        else if (keepsInHint(c))
            kept += c;
        else
            dropped = true;
    }
    kept = kept.simplified();
    bool cut = false;
    if (kept.size() > kHintLength) {
        cut = true;
        // The search starts at index 150, just past the last character that may stay, so a word
        // ending exactly at the limit is kept whole. Without a blank, the text is cut in the
        // middle of its word.
        const qsizetype blank = kept.lastIndexOf(u' ', kHintLength);
        kept = (blank > 0 ? kept.left(blank) : kept.left(kHintLength)).trimmed();
    }
    if (changed)
        *changed = dropped || cut;
    return kept;
}

QString hintKey(const QString &phrase)
{
    QString key = phrase.simplified();
    return eFoldAccents(key);
}

TopicHints::TopicHints(const QList<PhraseHint> &hints)
{
    for (const PhraseHint &hint : hints) {
        const QString key = hintKey(hint.phrase);
        // insert would replace an earlier value: the contains test is what lets the first hint of
        // a phrase win, as in parseHintLines.
        if (!key.isEmpty() && !hint.hint.isEmpty() && !m_byKey.contains(key))
            m_byKey.insert(key, hint.hint);
    }
}

QString TopicHints::hintFor(const QString &phrase) const
{
    return m_byKey.value(hintKey(phrase));
}

QStringList hintFileLines(const QList<PhraseHint> &hints)
{
    QStringList lines;
    for (const PhraseHint &hint : hints) {
        const QString text = hintText(hint.hint);
        // The phrase is a topic file's line already; a tab in it would move the hint's start.
        const QString phrase = QString(hint.phrase).replace(kSeparator, u' ').trimmed();
        if (!text.isEmpty() && !phrase.isEmpty())
            lines.append(phrase + kSeparator + text);
    }
    return lines;
}

QList<PhraseHint> parseHintLines(const QStringList &lines)
{
    QList<PhraseHint> hints;
    QSet<QString> seen;
    for (const QString &line : lines) {
        const qsizetype tab = line.indexOf(kSeparator);
        if (tab < 0)
            continue;
        // The first tab divides the line; a later one falls in the hint, where hintText makes it a
        // blank.
        PhraseHint hint{line.left(tab).trimmed(), hintText(line.mid(tab + 1))};
        const QString key = hintKey(hint.phrase);
        if (key.isEmpty() || hint.hint.isEmpty() || seen.contains(key))
            continue;
        seen.insert(key);
        hints.append(hint);
    }
    return hints;
}

QList<PhraseHint> readHints(const QString &topicPath)
{
    const std::optional<TextLines> read = readTextLines(hintFilePath(topicPath), 2 * kTopicRows);
    return read ? parseHintLines(read->lines) : QList<PhraseHint>();
}

bool writeHints(const QString &topicPath, const QList<PhraseHint> &hints, const SaveFileFor &save)
{
    const QString path = hintFilePath(topicPath);
    const QStringList lines = hintFileLines(hints);
    // A hint file that does not exist counts as success, since there is nothing to remove.
    if (lines.isEmpty())
        return fileKindAt(path) == FileKind::Missing || removeFileByName(path);
    return writeTextLines(*save(path), lines);
}

QString topicPhraseHint(const SharedState &s, int topic, const QString &phrase)
{
    if (topic < 0 || topic >= s.loadedTopicFiles.size())
        return {};
    const QString folder = s.path(topicFolderName(s));
    return TopicHints(readHints(QDir(folder).filePath(s.loadedTopicFiles.at(topic)))).hintFor(phrase);
}

bool lookAtHint(GameHint &hint)
{
    if (hint.text.isEmpty() || hint.shown)
        return false;
    hint.shown = true;
    return true;
}

}  // namespace qx

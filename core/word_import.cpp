#include "core/word_import.h"

#include "core/board_plan.h"
#include "core/file_names.h"
#include "core/game_rules.h"
#include "core/hints.h"
#include "core/new_topic.h"
#include "core/shared_state.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cstring>

#ifdef Q_OS_UNIX
#include <dirent.h>
#endif

namespace qx {

QString normalisedPhrase(const QString &text)
{
    return text.simplified();
}

std::optional<LeftOutReason> phraseProblem(const QString &phrase, QChar *character)
{
    static const QString guessable = eValidChars(true) + QLatin1Char(' ');
    for (const QChar c : phrase) {
        if (!guessable.contains(c)) {
            if (character)
                *character = c;
            return LeftOutReason::Untypable;
        }
    }
    if (phrase.size() > kPhraseLength)
        return LeftOutReason::TooLong;
    // The board's own layout: a fourth row would be cut, and a text beyond the 42 slots (a
    // long word pushing the rest off the rows) would lose its tail.
    const BoardPlan plan = planPhrase(phrase);
    if (plan.cut || plan.overflow)
        return LeftOutReason::DoesNotFit;
    return std::nullopt;
}

namespace {

const QString kSentenceMarks = QString::fromUtf8("¿?¡!.,;:");

bool isSentenceMark(QChar c)
{
    return kSentenceMarks.contains(c);
}

// The marks and blanks at the phrase's two ends taken off.
QString withoutEndMarks(const QString &phrase)
{
    qsizetype start = 0, end = phrase.size();
    while (start < end && (isSentenceMark(phrase.at(start)) || phrase.at(start).isSpace()))
        ++start;
    while (end > start && (isSentenceMark(phrase.at(end - 1)) || phrase.at(end - 1).isSpace()))
        --end;
    return phrase.mid(start, end - start);
}

}  // namespace

QString withoutSentencePunctuation(const QString &phrase, bool *inner)
{
    const QString ends = withoutEndMarks(phrase);
    QString kept;
    kept.reserve(ends.size());
    for (qsizetype i = 0; i < ends.size();) {
        if (!isSentenceMark(ends.at(i))) {
            kept += ends.at(i++);
            continue;
        }
        // A run of marks parts two words when it touches a blank or holds a mark that only
        // ever parts words ("hola,amigo"); between two letters ("3.14") it is the word's own.
        qsizetype end = i;
        bool parts = false;
        for (; end < ends.size() && isSentenceMark(ends.at(end)); ++end)
            parts = parts || ends.at(end) == u',' || ends.at(end) == u';' || ends.at(end) == u':';
        parts = parts || ends.at(i - 1).isSpace() || ends.at(end).isSpace();
        kept += parts ? QString(u' ') : ends.mid(i, end - i);
        i = end;
    }
    kept = kept.simplified();
    if (inner)
        *inner = kept != ends.simplified();
    return kept;
}

SortedEntries sortEntries(const QList<WordEntry> &entries)
{
    SortedEntries sorted;
    // The topic file holds phrases in small letters and the game in capitals, so "Oso" and
    // "oso" are one phrase.
    QHash<QString, qint64> keptLines;
    for (const WordEntry &entry : entries) {
        QString phrase = normalisedPhrase(entry.text);
        bool inner = false;
        const QString trimmed = withoutSentencePunctuation(phrase, &inner);
        const bool wasTrimmed = !trimmed.isEmpty() && trimmed != phrase;
        if (wasTrimmed)
            phrase = trimmed;
        LeftOutEntry out{entry, LeftOutReason::NoText, QChar(), 0};
        std::optional<LeftOutReason> reason;
        if (entry.noText)
            reason = LeftOutReason::NoText;
        else if (entry.entity)
            reason = LeftOutReason::Entity;
        else if (phrase.isEmpty())
            continue;
        else
            reason = phraseProblem(phrase, &out.character);
        if (!reason) {
            const auto kept = keptLines.constFind(phrase.toLower());
            if (kept == keptLines.cend()) {
                keptLines.insert(phrase.toLower(), entry.line);
                sorted.phrases.append(phrase);
                sorted.kept.append(entry);
                if (wasTrimmed)
                    sorted.trimmed.append({entry, phrase, inner});
                continue;
            }
            reason = LeftOutReason::Duplicate;
            out.keptLine = *kept;
        }
        out.reason = *reason;
        sorted.leftOut.append(out);
    }
    return sorted;
}

QList<QStringList> splitEvenly(const QStringList &phrases)
{
    const qsizetype count = phrases.size();
    const qsizetype topics = (count + kTopicPhrases - 1) / kTopicPhrases;
    QList<QStringList> parts;
    qsizetype at = 0;
    for (qsizetype t = 0; t < topics; ++t) {
        const qsizetype size = count / topics + (t < count % topics ? 1 : 0);
        parts.append(phrases.mid(at, size));
        at += size;
    }
    return parts;
}

namespace {

// A character that a topic file's name line holds and gives back: in the code page, and no
// control character (a CR would end the line).
bool keepsInNameLine(QChar c)
{
    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
        return false;
    return isWindows1252(c);
}

}  // namespace

QString importTopicName(const QString &title, bool *cut)
{
    QString name;
    for (const QChar c : title.toUpper()) {
        if (c.isSpace())
            name += QLatin1Char(' ');
        else if (keepsInNameLine(c))
            name += c;
    }
    name = name.simplified();
    if (cut)
        *cut = name.size() > kTopicNameLength;
    if (name.size() <= kTopicNameLength)
        return name;
    // The blank after the last word that fits (at kTopicNameLength itself when a word ends
    // exactly there); without one the first word alone is too long and is cut.
    const qsizetype blank = name.lastIndexOf(u' ', kTopicNameLength);
    return (blank > 0 ? name.left(blank) : name.left(kTopicNameLength)).trimmed();
}

namespace {

// Only topic files' names (NAME.txt in any case) are ever asked about, so only those are kept.
bool endsInTxt(const char *name, size_t length)
{
    return length >= 4 && name[length - 4] == '.' && (name[length - 3] | 0x20) == 't' && (name[length - 2] | 0x20) == 'x'
        && (name[length - 1] | 0x20) == 't';
}

// A name as the set keeps it, case-folded as it reads: an ASCII name, nearly every one,
// without the decoder and Unicode's tables, which were most of reading a folder of 20,000
// topics. A name that is not UTF-8 ("CAF\xC9.txt", from a Windows system) is kept as it reads
// ("café.txt"), so that the import sees the topic the player sees; onDisk gives it back.
QString foldedName(const char *name, size_t length, QString *undecoded)
{
    QString folded(qsizetype(length), Qt::Uninitialized);
    for (size_t i = 0; i < length; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c >= 0x80) {
            const QString decoded = fileNameFromBytes(QByteArray(name, qsizetype(length)));
            if (hasUndecodedBytes(decoded))
                *undecoded = decoded;
            return readableFileName(decoded).toCaseFolded();
        }
        folded[qsizetype(i)] = QChar(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
    }
    return folded;
}

}  // namespace

TopicFolderNames::TopicFolderNames(const QString &folder)
{
    // The names alone, in the order the folder gives them: a set needs no sorting and no
    // file information, which QDir and QDirIterator build for each of 20,000 names.
#ifdef Q_OS_UNIX
    DIR *dir = ::opendir(fileNameBytes(folder).constData());
    if (!dir)
        return;
    while (const dirent *entry = ::readdir(dir)) {
        const size_t length = std::strlen(entry->d_name);
        if (!endsInTxt(entry->d_name, length))
            continue;
        QString undecoded;
        const QString folded = foldedName(entry->d_name, length, &undecoded);
        m_folded.insert(folded);
        if (!undecoded.isEmpty())
            m_undecoded.insert(folded, undecoded);
    }
    ::closedir(dir);
#else
    for (const QString &name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted))
        m_folded.insert(name.toCaseFolded());
#endif
}

bool TopicFolderNames::taken(const QString &fileName) const
{
    return !isUsableFileName(fileName) || m_folded.contains((fileName + QStringLiteral(".txt")).toCaseFolded());
}

QString TopicFolderNames::onDisk(const QString &fileName) const
{
    return m_undecoded.value(fileName.toCaseFolded(), fileName);
}

void TopicFolderNames::take(const QString &fileName)
{
    m_folded.insert((fileName + QStringLiteral(".txt")).toCaseFolded());
}

namespace {

// The name itself, or with the first number that makes its file name free. Once numbered the
// file name holds "(n)", so it is usable and the count ends past the files present.
QString freeTopicName(const QString &name, const TopicFolderNames &names)
{
    QString candidate = name;
    for (int n = 2; names.taken(inventorFileName(candidate)); ++n)
        candidate = name + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

// A free name for the topic, and its file created for this import alone (O_EXCL: a file,
// folder or link of that name that appeared since the folder was listed is never replaced,
// the next free name is taken instead). An empty name when the folder takes no file at all.
WrittenTopic claimTopicFile(const QString &wanted, const QString &topicFolder, TopicFolderNames &names, QFile &file)
{
    for (;;) {
        WrittenTopic topic;
        topic.name = freeTopicName(wanted, names);
        const QString fileName = inventorFileName(topic.name);
        topic.path = QDir(topicFolder).filePath(fileName + QStringLiteral(".txt"));
        names.take(fileName);
        file.setFileName(topic.path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return topic;
        const QFileInfo present(topic.path);
        if (!present.exists() && !present.isSymLink()) {
            topic.name.clear();
            return topic;
        }
    }
}

// A new topic's hint file, written as the topic file was: created for this import alone and
// written in place through the import's saver (no sync: a checked write that syncs cost five
// times the whole import of Debian's 36 lists). A file of that name can only be a stale one of
// an older topic whose file is gone (this topic's file was just created), so it goes first.
bool writeNewHintFile(const QString &path, const QStringList &lines, const NewFileSaver &saver)
{
    // By the name's bytes: beside a topic found already there, whose name need not be UTF-8.
    const FileKind there = fileKindAt(path, false);
    if (there == FileKind::File || there == FileKind::Link)
        removeFileByName(path);
    if (lines.isEmpty())
        return true;
    QFile file;
    if (!createFileByName(file, path))
        return false;
    const bool written = writeTextLines(*saver(file), lines);
    file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    removeFileByName(path);
    return false;
}

// The hints of the phrases that went into one topic (from its first phrase, at in the sorted
// phrases), written beside it.
void writeTopicHints(const SortedEntries &sorted, qsizetype at, WrittenTopic &topic, ImportOutcome &outcome,
                     const NewFileSaver &saver)
{
    QList<PhraseHint> hints;
    const qsizetype count = topic.lines.size() - 1;
    for (qsizetype i = at; i < at + count; ++i) {
        const WordEntry &entry = sorted.kept.at(i);
        bool changed = false;
        const QString hint = hintText(entry.comment, &changed);
        if (hint.isEmpty())
            continue;
        if (changed)
            outcome.changedHints.append({entry, hint});
        hints.append({topic.lines.at(i - at + 1), hint});
    }
    if (!writeNewHintFile(hintFilePath(topic.path), hintFileLines(hints), saver)) {
        outcome.hintFailures.append(hintFilePath(topic.path));
        return;
    }
    topic.hints = int(hints.size());
}

// The topic file of this name, or of one of its numbered names, that already holds exactly
// these lines after its name line (the same list imported before); nullopt when none does.
// Only the names the folder holds are looked at, up to the first free one.
std::optional<WrittenTopic> sameTopicThere(const QString &wanted, const QStringList &lines, const QString &topicFolder,
                                           const TopicFolderNames &names)
{
    QString candidate = wanted;
    for (int n = 2; names.taken(inventorFileName(candidate)); ++n) {
        const QString path = QDir(topicFolder).filePath(names.onDisk(inventorFileName(candidate) + QStringLiteral(".txt")));
        const auto read = readTextLines(path, int(lines.size()) + 1);
        if (read && read->complete && read->lines.mid(1) == lines.mid(1))
            return WrittenTopic{path, candidate, read->lines};
        candidate = wanted + QStringLiteral(" (%1)").arg(n);
    }
    return std::nullopt;
}

}  // namespace

ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english)
{
    QDir().mkpath(topicFolder);
    TopicFolderNames names(topicFolder);
    return importWordList(list, baseName, topicFolder, english, names);
}

ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english,
                             TopicFolderNames &folderNames, const NewFileSaver &saver)
{
    ImportOutcome outcome;
    SortedEntries sorted = sortEntries(list.entries);
    outcome.leftOut = std::move(sorted.leftOut);
    outcome.trimmed = std::move(sorted.trimmed);
    if (sorted.phrases.size() < 2) {
        outcome.tooFew = true;
        return outcome;
    }
    const QList<QStringList> parts = splitEvenly(sorted.phrases);
    QDir().mkpath(topicFolder);
    qsizetype next = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        // Where this topic's phrases start among the sorted ones (their entries give the hints).
        const qsizetype at = next;
        next += parts.at(i).size();
        const QString numbered = parts.size() == 1 ? baseName : baseName + QStringLiteral(" %1").arg(i + 1);
        if (auto same = sameTopicThere(numbered, inventorTopicLines(numbered, parts.at(i), english), topicFolder,
                                       folderNames)) {
            // Imported before hints were kept: its hints now, never over a hint file of its own.
            if (fileKindAt(hintFilePath(same->path)) == FileKind::Missing)
                writeTopicHints(sorted, at, *same, outcome, saver);
            outcome.alreadyThere.append(std::move(*same));
            continue;
        }
        QFile file;
        WrittenTopic topic = claimTopicFile(numbered, topicFolder, folderNames, file);
        if (topic.name.isEmpty()) {
            outcome.failedPath = topic.path;
            break;
        }
        topic.lines = inventorTopicLines(topic.name, parts.at(i), english);
        // A new file of this import's own: written in place, and a failure takes it away whole.
        const bool written = writeTextLines(*saver(file), topic.lines);
        file.close();
        if (!written || file.error() != QFileDevice::NoError) {
            file.remove();
            outcome.failedPath = topic.path;
            break;
        }
        writeTopicHints(sorted, at, topic, outcome, saver);
        outcome.written.append(topic);
    }
    return outcome;
}

}  // namespace qx

#include "core/word_import.h"

#include "core/game_rules.h"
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
    bool cut = false;
    const QString laidOut = boardLayout(phrase, &cut);
    if (cut || fitToBoard(laidOut) != laidOut)
        return LeftOutReason::DoesNotFit;
    return std::nullopt;
}

SortedEntries sortEntries(const QList<WordEntry> &entries)
{
    SortedEntries sorted;
    // The topic file holds phrases in small letters and the game in capitals, so "Oso" and
    // "oso" are one phrase.
    QHash<QString, qint64> keptLines;
    for (const WordEntry &entry : entries) {
        const QString phrase = normalisedPhrase(entry.text);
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

QString importTopicName(const QString &title)
{
    QString name;
    for (const QChar c : title.toUpper()) {
        if (c.isSpace())
            name += QLatin1Char(' ');
        else if (keepsInNameLine(c))
            name += c;
    }
    return name.simplified().left(kTopicNameLength).trimmed();
}

namespace {

// A file name the import may not take: one a Windows share cannot hold, or one the folder
// already has in any letter case (the game's topics came from Windows, where case is one).
bool fileNameTaken(const QString &fileName, const QString &folder)
{
    if (!isUsableFileName(fileName))
        return true;
    const QString wanted = (fileName + QStringLiteral(".txt")).toCaseFolded();
    const QStringList present = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    return std::any_of(present.begin(), present.end(), [&](const QString &entry) { return entry.toCaseFolded() == wanted; });
}

// The name itself, or with the first number that makes its file name free. Once numbered the
// file name holds "(n)", so it is usable and the count ends past the files present.
QString freeTopicName(const QString &name, const QString &folder)
{
    QString candidate = name;
    for (int n = 2; fileNameTaken(inventorFileName(candidate), folder); ++n)
        candidate = name + QStringLiteral(" (%1)").arg(n);
    return candidate;
}

}  // namespace

ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english)
{
    ImportOutcome outcome;
    const SortedEntries sorted = sortEntries(list.entries);
    outcome.leftOut = sorted.leftOut;
    if (sorted.phrases.size() < 2) {
        outcome.tooFew = true;
        return outcome;
    }
    const QList<QStringList> parts = splitEvenly(sorted.phrases);
    QDir().mkpath(topicFolder);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString numbered = parts.size() == 1 ? baseName : baseName + QStringLiteral(" %1").arg(i + 1);
        WrittenTopic topic;
        topic.name = freeTopicName(numbered, topicFolder);
        topic.path = QDir(topicFolder).filePath(inventorFileName(topic.name) + QStringLiteral(".txt"));
        topic.lines = inventorTopicLines(topic.name, parts.at(i), english);
        if (!writeTextLines(topic.path, topic.lines)) {
            outcome.failedPath = topic.path;
            break;
        }
        outcome.written.append(topic);
    }
    return outcome;
}

}  // namespace qx

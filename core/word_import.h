#pragma once

#include "core/screen_limits.h"
#include "core/word_lists.h"

#include <QStringList>
#include <optional>

// The import of word lists as topics: which entries the game can play, how a long list is
// split, how the topics are named and written. Topic files are written
// as the inventor writes them (its file name rule and its lines), through the one writer.

namespace qx {

enum class LeftOutReason { NoText, Entity, Untypable, TooLong, DoesNotFit, Duplicate };

struct LeftOutEntry {
    WordEntry entry;
    LeftOutReason reason = LeftOutReason::Untypable;
    QChar character;       // Untypable: the first character the game cannot play
    qint64 keptLine = 0;   // Duplicate: the line of the phrase that was kept
};

// The text with blanks only between words, one each (tabs and other spaces become blanks).
QString normalisedPhrase(const QString &text);

// Why the game could not play the phrase (normalised, any letter case), nullopt when it
// can: every character guessable (letters of the Spanish alphabet with their accented forms,
// digits, blanks), at most 35 characters, and laid out on the board's three rows of 14 with
// nothing cut. *character gets the first character that cannot be played.
std::optional<LeftOutReason> phraseProblem(const QString &phrase, QChar *character = nullptr);

// The entries sorted into phrases (normalised, in order, duplicates after the first taken
// out regardless of letter case) and entries left out. Blank lines of a plain list are
// neither.
struct SortedEntries {
    QStringList phrases;
    QList<LeftOutEntry> leftOut;
};
SortedEntries sortEntries(const QList<WordEntry> &entries);

// The phrases in as few topics of at most 50 as will hold them, as evenly as they go (sizes
// differ by one at most, the larger first), in their order.
QList<QStringList> splitEvenly(const QStringList &phrases);

// A topic name from a title: capitals, blanks only between words, only characters a topic
// file keeps (Windows-1252, no control characters), at most 22 characters.
QString importTopicName(const QString &title);

// The topics of one list written into a topic folder (created when missing). baseName is an
// importTopicName with a usable file name; a split list numbers its topics ("ANIMALES 1"),
// and a name whose file is already taken gets " (2)", " (3)"... so no file is overwritten.
struct WrittenTopic {
    QString path;
    QString name;
    QStringList lines;  // as written: the name line, then the phrases
};
struct ImportOutcome {
    QList<WrittenTopic> written;
    QList<LeftOutEntry> leftOut;
    bool tooFew = false;  // fewer than two phrases: nothing written
    QString failedPath;   // a topic file that could not be written; the import stopped there
};
ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english);

}  // namespace qx

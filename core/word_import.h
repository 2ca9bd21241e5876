#pragma once

#include "core/screen_limits.h"
#include "core/text_file.h"
#include "core/word_lists.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <functional>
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

// The phrase without the sentence punctuation the board cannot show (¿ ? ¡ ! . , ; :), as a
// person would type it into the inventor: marks at its ends are taken off, and marks between
// words become one blank ("¡Hola, amigo!" is "Hola amigo"). A mark inside a word ("3.14")
// stays (and leaves the phrase out). *inner tells that marks between words were replaced.
QString withoutSentencePunctuation(const QString &phrase, bool *inner = nullptr);

// An entry kept once its punctuation was taken off: the report says what became of it.
struct TrimmedEntry {
    WordEntry entry;
    QString phrase;      // as kept
    bool inner = false;  // marks between words became blanks (not only the ends trimmed)
};

// The entries sorted into phrases (normalised, punctuation taken off, in order,
// duplicates after the first taken out regardless of letter case) and entries left out. Blank
// lines of a plain list are neither. An entry that is punctuation alone is judged as it is.
struct SortedEntries {
    QStringList phrases;
    QList<WordEntry> kept;  // the entry each phrase came from, in the same order (its hint, its line)
    QList<LeftOutEntry> leftOut;
    QList<TrimmedEntry> trimmed;
};
SortedEntries sortEntries(const QList<WordEntry> &entries);

// The phrases in as few topics of at most 50 as will hold them, as evenly as they go (sizes
// differ by one at most, the larger first), in their order.
QList<QStringList> splitEvenly(const QStringList &phrases);

// A topic name from a title: capitals, blanks only between words, only characters a topic
// file keeps (Windows-1252, no control characters), at most 22 characters: a longer name is
// cut after its last whole word that fits (mid-word only when the first word is longer), and
// *cut says so.
QString importTopicName(const QString &title, bool *cut = nullptr);

// The names a topic folder holds, listed once, so that choosing a free name for each of many
// topics costs a look-up, not a listing. Letter case is one (the game's topics came from
// Windows); names taken by this import are added as they are written.
class TopicFolderNames {
public:
    explicit TopicFolderNames(const QString &folder);
    // A file name (without ".txt") the import may not take: taken, or one a Windows share
    // cannot hold.
    bool taken(const QString &fileName) const;
    void take(const QString &fileName);
    // The name of a topic file ("CAFÉ.txt") as the folder holds it: the name of bytes that are
    // not UTF-8 that reads so ("CAF\xC9.txt", core/file_names.h), else the name itself.
    QString onDisk(const QString &fileName) const;

private:
    QSet<QString> m_folded;
    QHash<QString, QString> m_undecoded;  // folded as it reads -> the name itself
};

// The topics of one list written into a topic folder (created when missing). baseName is an
// importTopicName with a usable file name; a split list numbers its topics ("ANIMALES 1"),
// and a name whose file is already taken gets " (2)", " (3)"... so no file is overwritten:
// each topic file is created exclusively, and one that appeared after its name was chosen
// (another import at the same time) sends this one on to the next free name. A new file is
// written in place and not synced, as cp writes one: no old file is at stake, and syncing
// each of thousands of topics was most of a large list's time. The entries' hints go into the
// topic's hint file (core/hints.h), created and written as the topic file is; a hint file that
// cannot be written leaves its topic imported, without hints, and is reported.
struct WrittenTopic {
    QString path;
    QString name;
    QStringList lines;  // as written: the name line, then the phrases
    int hints = 0;      // phrases whose hint went into the topic's hint file
};
// An entry whose hint the hint file could not hold whole: characters outside its code page
// dropped, or cut to kHintLength.
struct ChangedHint {
    WordEntry entry;
    QString hint;  // as kept
};
struct ImportOutcome {
    QList<WrittenTopic> written;
    // Topics of this list the folder already holds, with the same phrases (an import made
    // twice): not written again. path and name are the file found there.
    QList<WrittenTopic> alreadyThere;
    QList<LeftOutEntry> leftOut;
    QList<TrimmedEntry> trimmed;
    bool tooFew = false;  // fewer than two phrases: nothing written
    QString failedPath;   // a topic file that could not be written; the import stopped there
    QList<ChangedHint> changedHints;
    QStringList hintFailures;  // hint files that could not be written: their topics play without hints
};
ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english);
// The same with the folder's names already listed (folderNames is of topicFolder, made after
// the folder exists), so that many lists into one folder list it once.
// How a new topic file is saved: the game's newFileSave; a test hands in one that fails.
using NewFileSaver = std::function<std::unique_ptr<SaveFile>(QFileDevice &)>;
ImportOutcome importWordList(const WordList &list, const QString &baseName, const QString &topicFolder, bool english,
                             TopicFolderNames &folderNames, const NewFileSaver &saver = newFileSave);

}  // namespace qx

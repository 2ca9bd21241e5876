#pragma once

#include "core/word_import.h"

#include <QStringList>

class QTextStream;

namespace qx {

// Why a file gave no topic, or not all of its topics.
enum class FileFailure {
    None,
    Unreadable,     // missing, a folder, or a read error
    TooLarge,       // more than kMaxListBytes, whatever the file system says of its size
    BadList,        // list.error says why
    NoLanguage,     // a vocabulary file without a locale
    OtherLanguage,  // neither Spanish nor English (list.locale)
    TooFew,         // fewer than two playable phrases: nothing written
    CannotWrite,    // outcome.failedPath could not be written; the file's import stopped there
};

// A word list is a few kilobytes; anything larger than this is not one, and is not read.
constexpr qint64 kMaxListBytes = 16 * 1024 * 1024;

// What became of one file of an import: the data a report is made of, for the command line
// or for a window.
struct FileImport {
    QString file;
    FileFailure failure = FileFailure::None;
    WordList list;          // entries dropped once judged; the name, locale and error stay
    QString givenName;      // the name the list or file gave, when it was cut to fit a topic
    QString topicName;      // the name the topics are based on
    ImportOutcome outcome;
    bool ok() const { return failure == FileFailure::None; }
};

struct ImportReport {
    QList<FileImport> files;
    // 0 when every file gave at least one topic and wrote all of them, 1 otherwise.
    int status() const;
};

// Every file read (a KDE vocabulary file or a plain list) and its topics written into the
// player's folder: Temas/ (Spanish) or Topics/ (English) as the list's language says; a plain
// list says none and goes into the game's language (englishGame). Each topic folder is listed
// once for the whole import.
ImportReport importWordLists(const QStringList &files, const QString &playerFolder, bool englishGame,
                             const NewFileSaver &saver = newFileSave);

// The report as the command line prints it, in Spanish or English: one line per topic
// written, per entry left out or trimmed and per name cut on `out`, and the reason of every
// file that failed on `err`. Texts that come from the files are shown with their control
// characters escaped, so a list cannot move the terminal's cursor or change its title.
void printImportReport(const ImportReport &report, bool english, QTextStream &out, QTextStream &err);

// The whole `quorvix --import FILE...` on a player's folder, without a window; the report in
// the terminal's language (english). Returns ImportReport::status(), 2 when no file is given.
int runImport(const QString &programFolder, const QStringList &files, bool english, QTextStream &out, QTextStream &err,
              const NewFileSaver &saver = newFileSave);

}  // namespace qx

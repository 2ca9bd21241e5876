#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// Readers of the word lists a player may already have: KDE vocabulary files (KVTML 2, the
// XML of KDE's education programs) and plain text files with one phrase per line. They only
// read; which entries become phrases and where topics go is decided by the import.

namespace qx {

// One entry as the file gives it, with the line it came from for the report.
struct WordEntry {
    QString text;
    qint64 line = 0;
    bool entity = false;  // it used an entity reference, which is never expanded
    bool noText = false;  // a vocabulary entry with no word in the list's language
    QString comment;      // KVTML: the translation's <comment>, the entry's hint; else empty
};

// Why a file gave no list at all. Nothing is written from such a file.
enum class ListError {
    None,
    Malformed,     // not well-formed XML
    NotKvtml,      // XML, but not a KDE vocabulary file
    OldKvtml,      // a KVTML version other than 2
    UnsafeEntities // declares entities in a way that cannot be set aside
};

struct WordList {
    QString name;    // the title or the "#" line; empty when the file gives none
    QString locale;  // KVTML: the locale of the entries' language ("es", "en_GB"); plain: empty
    QList<WordEntry> entries;
    ListError error = ListError::None;
    QString errorText;  // the XML reader's own words, with where it stopped
    qint64 errorLine = 0;
    qint64 errorColumn = 0;
};

// A KVTML 2 file: the title, the locale of the first identifier, and the <text> of each
// entry's translation in that identifier (an entry without one is kept, marked, for the
// report). No DTD or entity is ever fetched; an entity other
// than the five of XML and character references is not expanded, and the entry holding it is
// marked.
WordList readKvtml(const QByteArray &bytes);

// A plain list: one phrase per line (CR LF, LF or CR), blank lines skipped; a first line
// starting with "#" names the topic instead of being a phrase.
WordList readPlainList(const QByteArray &bytes);

// True when the bytes look like XML rather than a list of words.
bool looksLikeXml(const QByteArray &bytes);

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QString>
#include <QStringList>
#include <optional>

// A topic file opened to be changed in the inventor, and the topic store brought up to date
// after a topic was written or removed, so the game plays the change in the same run.

namespace qx {

struct EditableTopic {
    QString name;          // the name line without the Spanish marker
    QStringList phrases;   // the phrases as the file holds them, blank lines left out
    bool tooMany = false;  // the file holds more phrases than a topic plays; only the first are kept
};

// The topic in a file, read as the game reads it (Windows-1252, CR LF or CR, bounded lines).
// Blank lines are left out: the game stops at the first one, so a phrase after it was never
// played. A lone LF inside a line becomes a blank, as in the inventor's boxes. nullopt when
// the file cannot be read.
std::optional<EditableTopic> readEditableTopic(const QString &path);

// The topic files of the current language with their names as the topic list shows them, in
// the topic store's order.
struct TopicFileEntry {
    QString fileName;      // "ANIMALES.txt", as core/file_names.h keeps it
    QString shownFileName; // the same as it reads (readableFileName: "CAF\xC9.txt" reads "CAFÉ.txt")
    QString name;          // "ANIMALES"
};
QList<TopicFileEntry> topicFileEntries(const SharedState &s);

// A digest of the file's bytes (empty when it cannot be read), to tell whether another program
// changed a topic since the inventor opened it, whatever its time stamp says.
QByteArray fileDigest(const QString &path);

// Moves the file to the desktop's trash (the freedesktop.org layout): true only when it went
// into a trash folder (the home trash, or a .Trash-UID or .Trash/UID at the top of its file
// system) with a whole information file beside it, from which a desktop can put it back.
// Anything else the move did is undone: the file is put back where it was and the information
// file it left is removed.
bool moveToDesktopTrash(const QString &path);

// The path of a topic file of the current language.
QString topicFilePath(const SharedState &s, const QString &fileName);

// The current language's topic files in the store's order.
QStringList topicFiles(const SharedState &s);

// The one of files that the player knows as fileName ("CAFÉ.txt"): fileName itself, or else a
// name of bytes that are not UTF-8 that reads so ("CAF\xC9.txt", core/file_names.h), so that a
// save under that name goes to the file the player sees.
QString fileReadingAs(const QStringList &files, const QString &fileName);

// Fills the topic store again from the current language's folder, after a topic was written
// or removed. filesBefore: topicFiles() as they were before (the files the store was loaded
// from). The topic being played, the one kept for the next start and the tour's first keep
// pointing at the same file where it is still there (a new file sorts in between and moves
// the indexes), else at the first topic.
void reloadTopics(SharedState &s, const QStringList &filesBefore);

}  // namespace qx

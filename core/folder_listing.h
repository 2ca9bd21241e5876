#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// What the game's own file chooser lists (ui/file_chooser.h, opened in place of Qt's dialog
// while a screen reader is on): a folder's subfolders and the files its filters take, read
// from the disk's own bytes, so that a name that is not UTF-8 is still shown and opened
// (core/file_names.h). Plain functions, so that the listing and the words said for it are
// tested without a window.

namespace qx {

struct FolderEntry {
    QString name;               // as shown and said
    QString path;               // what the import opens: the name's own bytes (core/file_names.h)
    bool folder = false;
};

struct FolderListing {
    bool readable = true;       // false: the folder could not be opened (missing, no permission)
    QList<FolderEntry> entries; // subfolders first, then files, each in Spanish order, case ignored
};

// The wildcards of a chooser's filter: "Listas (*.kvtml *.txt)" gives "*.kvtml", "*.txt";
// a filter without parentheses is its own pattern list.
QStringList filterPatterns(const QString &filter);

// The subfolders (links to folders included) and the files whose names match one of the
// patterns (case ignored), hidden names left out as a desktop's file list leaves them out.
// folder may itself carry bytes that are not UTF-8 (a path of core/file_names.h).
FolderListing listFolder(const QString &folder, const QStringList &patterns);

// A name read from the disk as a player can read it: readableFileName's (a byte that is not
// UTF-8 read as Windows-1252, what a Windows stick most often holds), control characters shown
// as "?".
QString shownFileName(const QByteArray &bytes);

// An entry as a screen reader says it: "carpeta Animales" / "folder Animals", a file by its
// name.
QString spokenEntry(const FolderEntry &entry, bool english);

}  // namespace qx

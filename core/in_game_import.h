#pragma once

#include "core/import_command.h"
#include "core/shared_state.h"

#include <QString>
#include <QStringList>

// The word-list import as the game offers it in a window (F6): where its file chooser opens,
// what it offers, and the import itself followed by a fresh topic store, so that the new
// topics play in the same run.

namespace qx {

// The system's word-list folder of the game's language (Debian's kdeedu-kvtml-data puts them
// in apps/kvtml/es and apps/kvtml/en of a data folder), else that of the other language,
// else the player's home.
QString wordListFolder(bool english);

// The chooser's filters: word lists of both kinds, then each kind, then every file.
QStringList wordListFilters(bool english);

struct InGameImport {
    ImportReport report;
    int topicsWritten = 0;       // in either language
    int playableNow = 0;         // of them, in the game's language: in the store at once
    QString text;                // the report as a window shows it
};

// Imports the files with the rules of the command line's --import into the state's folder and
// reloads the store of the game's language.
InGameImport importIntoGame(SharedState &s, const QStringList &files);

}  // namespace qx

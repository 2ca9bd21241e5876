#pragma once

#include <QString>
#include <QProcessEnvironment>
#include <QStringList>

namespace qx {

// What the command line asks for. It is read before the QApplication exists, so that
// --help, --version and a mistyped option answer on a terminal with no display at all.
struct CommandLine {
    enum class Action {
        Play,     // open the game's windows
        Print,    // print `text` on standard output, exit 0 (--help, --version)
        Refuse,   // print `text` (the reason and the usage) on standard error, exit 2
        Import,   // turn `importFiles` into topics in the player's folder, no window
        Stats,    // print the record's figures, or write its history to `csvFile`, no window
    };
    Action action = Action::Play;
    QString text;
    // --folder DIR exactly as typed (empty when not given); app/player_folder.h makes it a folder.
    QString folder;
    // --network ADDRESS[:PORT]: network play on that address only (empty: the local network),
    // the host listening on that port (0: the usual one).
    QString network;
    quint16 networkPort = 0;
    // --import FILE...: the word lists, as typed.
    QStringList importFiles;
    // --stats --csv FILE: where the history goes, as typed (empty: print the figures).
    QString csvFile;
    // The language of every text the command line prints (spanishTerminal).
    bool spanish = false;
};

// True when the terminal speaks Spanish: the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG
// that is set begins with "es". The command line's texts follow it; the windows follow the
// player's folder (English.txt), as they always did.
bool spanishTerminal(const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

// arguments: the whole argument list, program name first.
//
// Every option the program knows is declared in one place, addOptions() in command_line.cpp;
// a new option is added there, with a field above for what it asks, and read in
// parseCommandLine. An option that runs without a window (an import, for instance) gets an
// Action of its own, and main() does its work before any QApplication is made.
CommandLine parseCommandLine(const QStringList &arguments, bool spanish = false);

// The arguments a restart passes to the new process so that it plays on the same folder.
QStringList restartArguments(const QString &absoluteFolder);

}  // namespace qx

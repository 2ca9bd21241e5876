#pragma once

#include <QString>
#include <QStringList>

namespace qx {

// What the command line asks for. It is read before the QApplication exists, so that
// --help, --version and a mistyped option answer on a terminal with no display at all.
struct CommandLine {
    enum class Action {
        Play,     // open the game's windows
        Print,    // print `text` on standard output, exit 0 (--help, --version)
        Refuse,   // print `text` (the reason and the usage) on standard error, exit 2
    };
    Action action = Action::Play;
    QString text;
    // --folder DIR exactly as typed (empty when not given); app/player_folder.h makes it a folder.
    QString folder;
};

// arguments: the whole argument list, program name first.
//
// Every option the program knows is declared in one place, addOptions() in command_line.cpp;
// a new option is added there, with a field above for what it asks, and read in
// parseCommandLine. An option that runs without a window (an import, for instance) gets an
// Action of its own, and main() does its work before any QApplication is made.
CommandLine parseCommandLine(const QStringList &arguments);

// The arguments a restart passes to the new process so that it plays on the same folder.
QStringList restartArguments(const QString &absoluteFolder);

}  // namespace qx

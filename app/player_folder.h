#pragma once

#include <QString>

namespace qx {

// The folder that holds the player's files (QX-Config.ini, Temas/, Topics/, English.txt,
// Color.txt, Pic.jpg, QX-Manual.txt), chosen once at start, without any window:
// 1. --folder DIR: DIR, relative to the caller's working directory, created with its parents;
// 2. an installed program: the per-user data folder (~/.local/share/Quorvix), created;
// 3. otherwise (a build folder, a copy on a USB stick): the executable's own folder.
struct PlayerFolder {
    QString folder;  // absolute; empty when it could not be had
    QString error;   // why not, for the player, one line
    bool ok() const { return error.isEmpty(); }
};

// folderOption: --folder as typed, or empty. executableFolder: the folder of the running
// executable (tests pass one of their own). spanish: the error in Spanish (the terminal's).
PlayerFolder choosePlayerFolder(const QString &folderOption, const QString &executableFolder, bool spanish = false);

// Installed means the install layout: <prefix>/bin/quorvix beside <prefix>/share/quorvix/,
// found relative to the executable so that an install under any prefix (or a moved one)
// counts. Any other folder keeps the game portable.
bool isInstalledLayout(const QString &executableFolder);

// What ships with the game besides the executable (the help manual): share/quorvix/ when
// installed, the executable's folder otherwise (the build copies the manual there).
QString shippedDataFolder(const QString &executableFolder);

// The per-user data folder, ~/.local/share/Quorvix (or $XDG_DATA_HOME/Quorvix), once the
// application is named "Quorvix" with no organization (main() does that first).
QString userDataFolder();

// What the game says once at start when it cannot write to the player's folder (another
// user's build folder, a read-only stick): the folder and the --folder way out, in the game's
// language. Empty when the folder can be written to (or is not there). The game then plays without saving.
QString unwritableFolderNotice(const QString &folder, bool english);

// The running executable's folder, known before any QCoreApplication exists.
QString runningExecutableFolder(const char *argv0);

}  // namespace qx

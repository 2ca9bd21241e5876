#include "app/player_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>
#include <system_error>

namespace qx {

namespace {

// Relative path from the installed executable's folder to the installed data folder, from
// GNUInstallDirs at configure time ("../share/quorvix" for the usual layout).
const QString kDataFromBin = QStringLiteral(QX_DATA_FROM_BIN);

// Creates the folder and its parents; an empty string when it exists afterwards, else why not.
QString makeFolder(const QString &folder)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (QFileInfo(folder).isDir())
        return {};
    const QString reason = error ? QString::fromLocal8Bit(error.message().c_str()) : QStringLiteral("it is not a folder");
    return QStringLiteral("quorvix: cannot use the folder \"%1\" for the player's files: %2.").arg(folder, reason);
}

PlayerFolder created(const QString &folder)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    return {absolute, makeFolder(absolute)};
}

}  // namespace

bool isInstalledLayout(const QString &executableFolder)
{
    return QFileInfo(QDir(executableFolder).filePath(kDataFromBin)).isDir();
}

QString shippedDataFolder(const QString &executableFolder)
{
    if (isInstalledLayout(executableFolder))
        return QDir::cleanPath(QDir(executableFolder).filePath(kDataFromBin));
    return executableFolder;
}

QString userDataFolder()
{
    // AppDataLocation is <data home>/<organization>/<application>; main() names the
    // application "Quorvix" and sets no organization, so this is the folder the desktop entry
    // and the manual name.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

PlayerFolder choosePlayerFolder(const QString &folderOption, const QString &executableFolder)
{
    if (!folderOption.isEmpty())
        return created(folderOption);
    if (isInstalledLayout(executableFolder)) {
        const QString folder = userDataFolder();
        if (folder.isEmpty())
            return {{}, QStringLiteral("quorvix: no folder for the player's files (is HOME set?).")};
        return created(folder);
    }
    return {QDir(executableFolder).absolutePath(), {}};
}

QString runningExecutableFolder(const char *argv0)
{
    // Linux names the running executable here, through any symbolic link it was started by.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.exists() ? self.canonicalFilePath() : QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    return QFileInfo(path).absolutePath();
}

}  // namespace qx

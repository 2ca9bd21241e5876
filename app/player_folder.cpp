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

// Why a folder could not be made, in Spanish for the errors a player meets; the system's own
// words (English, before any locale is set) otherwise.
QString spanishReason(const std::error_code &error)
{
    if (error == std::errc::not_a_directory || !error)
        return QStringLiteral("no es una carpeta");
    if (error == std::errc::permission_denied)
        return QStringLiteral("permiso denegado");
    if (error == std::errc::read_only_file_system)
        return QStringLiteral("el sistema de archivos es de solo lectura");
    if (error == std::errc::no_space_on_device)
        return QStringLiteral("no queda espacio en el disco");
    if (error == std::errc::no_such_file_or_directory)
        return QStringLiteral("no existe y no se puede crear");
    if (error == std::errc::file_exists)
        return QStringLiteral("ya existe y no es una carpeta");
    return QString::fromLocal8Bit(error.message().c_str());
}

// Creates the folder and its parents; an empty string when it exists afterwards, else why not.
QString makeFolder(const QString &folder, bool spanish)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (QFileInfo(folder).isDir())
        return {};
    if (spanish)
        return QStringLiteral("quorvix: no se puede usar la carpeta \"%1\" para los archivos del jugador: %2.")
            .arg(folder, spanishReason(error));
    const QString reason = error ? QString::fromLocal8Bit(error.message().c_str()) : QStringLiteral("it is not a folder");
    return QStringLiteral("quorvix: cannot use the folder \"%1\" for the player's files: %2.").arg(folder, reason);
}

PlayerFolder created(const QString &folder, bool spanish)
{
    const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(folder));
    return {absolute, makeFolder(absolute, spanish)};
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

PlayerFolder choosePlayerFolder(const QString &folderOption, const QString &executableFolder, bool spanish)
{
    if (!folderOption.isEmpty())
        return created(folderOption, spanish);
    if (isInstalledLayout(executableFolder)) {
        const QString folder = userDataFolder();
        if (folder.isEmpty())
            return {{},
                    spanish ? QStringLiteral("quorvix: no hay carpeta para los archivos del jugador (¿está definida HOME?).")
                            : QStringLiteral("quorvix: no folder for the player's files (is HOME set?).")};
        return created(folder, spanish);
    }
    return {QDir(executableFolder).absolutePath(), {}};
}

QString unwritableFolderNotice(const QString &folder, bool english)
{
    // A folder that is not there at all is no player's (main makes it); its failures stay the
    // start-up's quiet ones.
    const QFileInfo info(folder);
    if (!info.isDir() || info.isWritable())
        return {};
    const QString native = QDir::toNativeSeparators(folder);
    if (english)
        return QStringLiteral("The game cannot write to the folder \"%1\": it will play, but it will not save your "
                              "settings or new topics. To keep them, start it on a folder of your own with the "
                              "--folder option, for example:\nquorvix --folder ~/quorvix")
            .arg(native);
    return QStringLiteral("El juego no puede escribir en la carpeta \"%1\": se podrá jugar, pero no se guardarán "
                          "la configuración ni los temas nuevos. Para guardarlos, inícialo en una carpeta tuya con "
                          "la opción --folder, por ejemplo:\nquorvix --folder ~/quorvix")
        .arg(native);
}

QString runningExecutableFolder(const char *argv0)
{
    // Linux names the running executable here, through any symbolic link it was started by.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString path = self.exists() ? self.canonicalFilePath() : QFileInfo(QString::fromLocal8Bit(argv0)).absoluteFilePath();
    return QFileInfo(path).absolutePath();
}

}  // namespace qx

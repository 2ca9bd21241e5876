/*
 * Picks a D-Bus session address from two environment variables and writes it back into the
 * process's own environment, handing the caller the environment as it stood before.
 */
#include "app/session_bus.h"

#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>

namespace qx {

namespace {

bool isSocket(const QString &path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode);
}

}  // namespace

QString sessionBusAddress(const QString &given, const QString &runtimeDir)
{
    if (!given.isEmpty())
        return given;
    const QString socket = runtimeDir + QStringLiteral("/bus");
    // An empty runtimeDir would make the path "/bus" at the root, so it is ruled out before the
    // disk is asked.
    if (!runtimeDir.isEmpty() && isSocket(socket))
        return QStringLiteral("unix:path=") + escapedAddressValue(socket);
    return QStringLiteral("disabled:");
}

// Qt leaves "~" bare unless told otherwise, hence the second list: "/run/a~b" becomes
// "/run/a%7Eb".
QString escapedAddressValue(const QString &value)
{
    // The path's own bytes (QFile::encodeName), which need not be UTF-8.
    return QString::fromLatin1(QFile::encodeName(value).toPercentEncoding("/.\\*", "~"));
}

QProcessEnvironment avoidSessionBusAutolaunch()
{
    // Copied before qputenv, or the result would carry the replaced address.
    const QProcessEnvironment started = QProcessEnvironment::systemEnvironment();
    const QString address = sessionBusAddress(qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"),
                                              qEnvironmentVariable("XDG_RUNTIME_DIR"));
    qputenv("DBUS_SESSION_BUS_ADDRESS", address.toLocal8Bit());
    return started;
}

}  // namespace qx

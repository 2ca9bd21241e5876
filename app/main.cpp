#include "app/command_line.h"
#include "app/game_icon.h"
#include "app/player_folder.h"
#include "app/program.h"
#include "app/session_bus.h"
#include "core/import_command.h"
#include "records/stats_command.h"
#include "ui/qt_platform.h"

#include <QApplication>
#include <QDBusConnection>
#include <QTextStream>
#include <QTimer>
#include <cstdio>
#include <future>
#include <unistd.h>

namespace {

QStringList argumentList(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

int print(std::FILE *stream, const QString &text, int status)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    return status;
}

// Qt's accessibility bridge (on X and Wayland) connects to the session bus when the start-up
// window's first control is shown, and the window is mapped only once the bus has answered:
// where the bus is started on demand (dbus-launch) that is the longest wait before the map.
// Connecting on a thread of its own while the window is built leaves the bridge the same
// connection ready (Qt keeps one per bus and process), or still being made, which it then
// waits for as it would have.
std::future<void> connectSessionBusAside()
{
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("xcb") && !platform.startsWith(QLatin1String("wayland")))
        return {};
    return std::async(std::launch::async | std::launch::deferred, [] { QDBusConnection::sessionBus(); });
}


// The game's windows, from the application object to the end of the event loop.
int runGame(int argc, char *argv[], const QString &playerFolder, const QString &executableFolder,
            const QString &networkAddress, quint16 networkPort, const QProcessEnvironment &started)
{
    QApplication app(argc, argv);
    const std::future<void> sessionBus = connectSessionBusAside();
    QGuiApplication::setDesktopFileName(QStringLiteral(QX_APP_ID));
    qx::QtPlatform platform;
    platform.setChildEnvironment(started);
    // The restart starts the same executable on the same folder, wherever it was chosen from.
    qx::Program program(platform, playerFolder, QApplication::applicationFilePath(), qx::restartArguments(playerFolder));
    program.setDataFolder(qx::shippedDataFolder(executableFolder));
    if (!networkAddress.isEmpty()) {
        const QHostAddress only(networkAddress);
        program.setNetworkPlaces({only, only, qx::kDiscoveryPort, only, networkPort ? networkPort : qx::kDefaultGamePort});
    }
    // The windows come and go as screens hand over to one another; the run ends when Program
    // says its last screen closed, not when Qt sees no window for a moment.
    QApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(&program, &qx::Program::lastScreenClosed, &app, &QApplication::quit, Qt::QueuedConnection);
    program.start();
    // Setting the icon decodes all six of its sizes (the desktop is handed them at once), a few
    // ms that the start-up window need not wait for: it is set once the event loop runs.
    QTimer::singleShot(0, &app, [] { QApplication::setWindowIcon(qx::gameIcon()); });
    return app.exec();
}

}  // namespace

int main(int argc, char *argv[])
{
    // The name gives the per-user folder (~/.local/share/Quorvix); no organization joins it.
    QCoreApplication::setApplicationName(QStringLiteral("Quorvix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QX_VERSION));

    // Everything that needs no window is settled before the QApplication, which needs a display.
    const qx::CommandLine line = qx::parseCommandLine(argumentList(argc, argv), qx::spanishTerminal());
    if (line.action == qx::CommandLine::Action::Print)
        return print(stdout, line.text, 0);
    if (line.action == qx::CommandLine::Action::Refuse)
        return print(stderr, line.text, 2);
    const QString executableFolder = qx::runningExecutableFolder(argv[0]);
    const qx::PlayerFolder folder = qx::choosePlayerFolder(line.folder, executableFolder, line.spanish);
    if (!folder.ok())
        return print(stderr, folder.error + QLatin1Char('\n'), 1);
    if (line.action == qx::CommandLine::Action::Import) {
        // Files only: no application object, no display.
        QTextStream out(stdout), err(stderr);
        return qx::runImport(folder.folder, line.importFiles, !line.spanish, out, err);
    }
    if (line.action == qx::CommandLine::Action::Stats) {
        // A core application only, for Qt SQL's driver plugin: no display.
        QCoreApplication core(argc, argv);
        QTextStream out(stdout), err(stderr);
        return qx::runStats(folder.folder, line.csvFile, !line.spanish, out, err);
    }

    const QProcessEnvironment started = qx::avoidSessionBusAutolaunch();
    // Qt 6.4's PulseAudio engine is a global that stops its main loop thread while the process
    // unloads its libraries, and that thread can abort on an assertion of libpulse when the
    // stop comes in the middle of its cycle (seen after a sound, under load). Every save has
    // been written when the run ends, so the windows and the application are taken down as
    // usual and the process then ends without the libraries' own teardown, as the start-up
    // screen's close already does.
    const int status = runGame(argc, argv, folder.folder, executableFolder, line.network, line.networkPort, started);
    std::fflush(nullptr);
    ::_exit(status);
}

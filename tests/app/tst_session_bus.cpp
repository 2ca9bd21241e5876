#include "app/session_bus.h"
#include "ui/qt_platform.h"

#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace qx;

namespace {

// A listening Unix socket at a path, as a bus daemon makes one.
struct BusSocket {
    int fd = -1;
    bool listen(const QString &path)
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (size_t(name.size()) >= sizeof address.sun_path)
            return false;
        std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
        fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        return fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 && ::listen(fd, 1) == 0;
    }
    ~BusSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

}  // namespace

// The game never leaves libdbus without an address, since without one libdbus forks to start a
// bus of its own: the desktop's bus is taken when there is one, else none.
class TestSessionBus : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void addressNeverLeftToAutolaunch_data();
    void addressNeverLeftToAutolaunch();
    void childrenGetTheEnvironmentTheGameHad_data();
    void childrenGetTheEnvironmentTheGameHad();
};

void TestSessionBus::addressNeverLeftToAutolaunch_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("runtime");  // "socket": a folder with a bus socket; "file": with a plain file named bus
    QTest::addColumn<QString>("expected"); // "@" stands for the runtime folder
    QTest::newRow("the desktop's address") << "unix:path=/run/user/1000/bus" << "socket" << "unix:path=/run/user/1000/bus";
    QTest::newRow("a bus socket in the runtime folder") << "" << "socket" << "unix:path=@/bus";
    QTest::newRow("a plain file named bus") << "" << "file" << "disabled:";
    QTest::newRow("an empty runtime folder") << "" << "empty" << "disabled:";
    QTest::newRow("no runtime folder") << "" << "" << "disabled:";
    // An address is "key=value" pairs split at "," and ";": the path's own bytes must not
    // read as either, nor as an escape.
    QTest::newRow("a runtime folder with signs in its name")
        << "" << "odd socket" << "unix:path=@/bus";
}

void TestSessionBus::addressNeverLeftToAutolaunch()
{
    QFETCH(QString, given);
    QFETCH(QString, runtime);
    QFETCH(QString, expected);
    QTemporaryDir top;
    const QString odd = top.filePath(QString::fromUtf8("a b,c;d=e%f~ñ"));
    const bool escaped = runtime == QLatin1String("odd socket");
    if (escaped)
        QVERIFY(QDir().mkdir(odd));
    const struct {
        QString path() const { return dir; }
        QString filePath(const QString &name) const { return dir + u'/' + name; }
        QString dir;
    } folder{escaped ? odd : top.path()};
    BusSocket bus;
    if (runtime.endsWith(QLatin1String("socket")))
        QVERIFY(bus.listen(folder.filePath(QStringLiteral("bus"))));
    if (runtime == QLatin1String("file")) {
        QFile file(folder.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString runtimeDir = runtime.isEmpty() ? QString() : folder.path();
    QCOMPARE(sessionBusAddress(given, runtimeDir),
             expected.replace(QLatin1Char('@'), escaped ? top.path() + QStringLiteral("/a%20b%2Cc%3Bd%3De%25f%7E%C3%B1")
                                                        : folder.path()));
}

void TestSessionBus::childrenGetTheEnvironmentTheGameHad_data()
{
    QTest::addColumn<QByteArray>("given");  // the game's own DBUS_SESSION_BUS_ADDRESS; "-": none
    QTest::addColumn<QString>("how");       // "open": a file opened on the desktop; "start": a program
    QTest::newRow("no bus, a file opened") << QByteArray("-") << "open";
    QTest::newRow("no bus, the game restarted") << QByteArray("-") << "start";
    QTest::newRow("the desktop's bus, a file opened") << QByteArray("unix:path=/run/user/1000/bus") << "open";
}

// The guard is for the game's own connection: the text viewer, the browser and the restarted
// game find the environment the game was started with, not "disabled:".
void TestSessionBus::childrenGetTheEnvironmentTheGameHad()
{
    QFETCH(QByteArray, given);
    QFETCH(QString, how);
    QTemporaryDir folder;
    const QString seen = folder.filePath(QStringLiteral("seen"));
    // A desktop opener of the test's own on the PATH: it writes down what it was given.
    const QString opener = folder.filePath(QStringLiteral("xdg-open"));
    const QByteArray report = "printf '%s %s' \"${DBUS_SESSION_BUS_ADDRESS-none}\" \"$1\" > '" + QFile::encodeName(seen) + "'\n";
    {
        QFile script(opener);
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n" + report);
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));  // no bus socket there
    if (given == "-")
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    else
        qputenv("DBUS_SESSION_BUS_ADDRESS", given);
    const QProcessEnvironment started = avoidSessionBusAutolaunch();
    QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"), given == "-" ? QByteArray("disabled:") : given);

    QtPlatform platform;
    platform.setChildEnvironment(started);
    const QString file = folder.filePath(QStringLiteral("manual.txt"));
    if (how == QLatin1String("open"))
        QVERIFY(platform.openFile(file));
    else
        QVERIFY(platform.startProgram(opener, {QStringLiteral("again")}));
    const QString argument = how == QLatin1String("open") ? QUrl::fromLocalFile(file).toString() : QStringLiteral("again");
    const auto read = [&seen] {
        QFile f(seen);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    };
    QTRY_COMPARE_WITH_TIMEOUT(read(), QString::fromUtf8(given == "-" ? QByteArray("none") : given) + u' ' + argument, 20000);
    qputenv("PATH", path);
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_session_bus.moc"

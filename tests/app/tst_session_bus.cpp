#include "app/session_bus.h"

#include <QTemporaryDir>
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
}

void TestSessionBus::addressNeverLeftToAutolaunch()
{
    QFETCH(QString, given);
    QFETCH(QString, runtime);
    QFETCH(QString, expected);
    QTemporaryDir folder;
    BusSocket bus;
    if (runtime == QLatin1String("socket"))
        QVERIFY(bus.listen(folder.filePath(QStringLiteral("bus"))));
    if (runtime == QLatin1String("file")) {
        QFile file(folder.filePath(QStringLiteral("bus")));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    const QString runtimeDir = runtime.isEmpty() ? QString() : folder.path();
    QCOMPARE(sessionBusAddress(given, runtimeDir), expected.replace(QLatin1Char('@'), folder.path()));
}

QTEST_GUILESS_MAIN(TestSessionBus)
#include "tst_session_bus.moc"

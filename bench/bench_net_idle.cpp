// The host's window with a round open and nobody typing: its process's CPU per second with
// 40 idle players against 1, and a key's trip to its board with 40 players against 1, in the
// same run (only ratios count on a shared machine). The players live in a child process of
// this executable, so the CPU measured is the host's alone. Run by hand:
//   xvfb-run -a build/bench/bench_net_idle   (or QT_QPA_PLATFORM=offscreen)

#include "core/net_round.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "support/started_program.h"
#include "tests/net/net_bots.h"

#include <QApplication>
#include <QLineEdit>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace qx;
using namespace qx::test;

namespace {

double cpuMs()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// The child: n players who join and never press a key.
int idlePlayers(int n, quint16 port)
{
    std::vector<std::unique_ptr<Bot>> bots;
    for (int i = 0; i < n; ++i) {
        bots.push_back(std::make_unique<Bot>(QStringLiteral("Quieto%1").arg(i + 1), QString()));  // no keys
        bots.back()->join(port);
    }
    return QCoreApplication::exec();
}

struct Figures {
    double idleMsPerS = 0;
    double keyMedianUs = 0;
};

Figures measure(int players)
{
    StartedProgram side;
    const QHostAddress local(QHostAddress::LocalHost);
    side.program.setNetworkPlaces({local, local, 0, local, 0});
    QWidget *menu = side.openMenu();
    QTest::keyClick(menu, Qt::Key_R);
    static_cast<FrmNetPlay *>(side.program.screen(ScreenId::NetPlay))->hostGame();
    auto *window = static_cast<FrmNetHost *>(side.program.screen(ScreenId::NetHost));
    NetHost &host = window->netHost();
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("players"), QString::number(players - 1), QString::number(host.port())});
    Bot timer(QStringLiteral("Reloj"), QString());
    timer.join(host.port());
    waitUntil([&] { return host.connectedCount() == players; }, 20000);
    window->txtPhrase->setText(QStringLiteral("EL VELOZ MURCIELAGO"));
    window->startRound();
    waitUntil([&] { return timer.client.roundOpen(); }, 5000);

    Figures f;
    const double before = cpuMs();
    QElapsedTimer wall;
    wall.start();
    {
        // A bare wait: a polling one would wake the loop (and its poll of every socket) itself.
        QEventLoop idle;
        QTimer::singleShot(10000, &idle, &QEventLoop::quit);
        idle.exec();
    }
    f.idleMsPerS = (cpuMs() - before) / (wall.elapsed() / 1000.0);

    // A key found already is judged again (a repeat costs nothing) and its board comes back.
    std::vector<qint64> times;
    for (int i = 0; i < 300; ++i) {
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        const auto c = QObject::connect(&timer.client, &NetClient::boardChanged, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        timer.client.guess(QStringLiteral("E"));
        loop.exec();
        times.push_back(clock.nsecsElapsed() / 1000);
        QObject::disconnect(c);
    }
    std::sort(times.begin(), times.end());
    f.keyMedianUs = double(times[times.size() / 2]);
    child.kill();
    child.waitForFinished(5000);
    window->unload();
    return f;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && QByteArray(argv[1]) == "players") {
        QCoreApplication app(argc, argv);
        return idlePlayers(std::atoi(argv[2]), quint16(std::atoi(argv[3])));
    }
    QApplication app(argc, argv);
    const Figures one = measure(1);
    const Figures forty = measure(40);
    std::printf("%-10s %14s %16s\n", "players", "idle CPU ms/s", "key→board (us)");
    std::printf("%-10d %14.2f %16.0f\n", 1, one.idleMsPerS, one.keyMedianUs);
    std::printf("%-10d %14.2f %16.0f\n", 40, forty.idleMsPerS, forty.keyMedianUs);
    std::printf("ratios 40/1: idle CPU %.2f, key to board %.2f\n", forty.idleMsPerS / one.idleMsPerS,
                forty.keyMedianUs / one.keyMedianUs);
    return 0;
}

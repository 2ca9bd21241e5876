// The host under attack, measured against itself untroubled in the same run (the machine is
// shared and noisy, so only ratios count): a player's ping round trip, as its median and its
// slowest of 300, with no attacker and then during each attack; and the most of all peers'
// bytes the host held at any sample. Run by hand: build/bench/bench_net

#include "core/net_round.h"
#include "tests/net/attacker.h"
#include "tests/net/net_bots.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdio>

using namespace qx;
using namespace qx::test;

namespace {

struct Figures {
    double medianUs = 0, slowestUs = 0;
    qint64 mostHeld = 0;
};

Figures measure(NetHost &host, NetClient &pinger, int pings)
{
    std::vector<qint64> times;
    QElapsedTimer clock;
    Figures f;
    int token = 0;
    for (int i = 0; i < pings; ++i) {
        // The loop ends on the pong itself, so the figure is the round trip and no polling.
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        const QMetaObject::Connection c = QObject::connect(&pinger, &NetClient::pong, [&](int t) {
            if (t == token)
                loop.quit();
        });
        clock.start();
        pinger.ping(++token);
        loop.exec();
        times.push_back(clock.nsecsElapsed() / 1000);
        QObject::disconnect(c);
        f.mostHeld = qMax(f.mostHeld, host.bufferedBytes());
        waitUntil([] { return false; }, 5);  // a little time for the attacker between pings
    }
    std::sort(times.begin(), times.end());
    f.medianUs = double(times[times.size() / 2]);
    f.slowestUs = double(times.back());
    return f;
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const struct {
        const char *name;
        Attack attack;
    } attacks[] = {{"garbage", Attack::Garbage},
                   {"100 MB message", Attack::HugeMessage},
                   {"one byte a second", Attack::OneByteASecond},
                   {"500 connections", Attack::FiveHundredConnections},
                   {"wrong version", Attack::WrongVersion}};
    std::printf("%-20s %12s %12s %10s %14s %10s\n", "attack", "median/base", "slowest/base", "base (us)", "slowest (us)",
                "held (B)");
    for (const auto &a : attacks) {
        HostLimits limits;
        limits.greetingMs = 1500;
        NetHost host(limits);
        host.listen(QHostAddress::LocalHost);
        auto bots = joinBots(5, host.port());
        waitUntil([&] { return allJoined(bots); }, 5000);
        const Figures base = measure(host, bots[0]->client, 300);
        Attacker attacker;
        attacker.start(a.attack, host.port());
        const Figures hit = measure(host, bots[0]->client, 300);
        std::printf("%-20s %12.2f %12.2f %10.0f %14.0f %10lld\n", a.name, hit.medianUs / base.medianUs,
                    hit.slowestUs / base.slowestUs, base.medianUs, hit.slowestUs, hit.mostHeld);
    }
    return 0;
}

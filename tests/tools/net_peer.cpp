// Test-only: one side of a network game in a process of its own, for the tests that put host
// and player in network namespaces of their own (tests/net/check_netns.sh). It prints what it
// sees, one line per event, and its exit status says whether its side turned out as it must.
//   net_peer host NAME              hosts and announces; a round starts once a player is in
//   net_peer find SECONDS [dns-sd]  exits 0 once a host is heard ("found NAME ADDRESS PORT HOW"),
//                                   with dns-sd only once one is resolved through DNS-SD
//   net_peer player ADDRESS PORT    plays two keys, prints "ready", then presses one more key
//                                   while its link is down; exits 0 when it is back on the same
//                                   round with the same board and that key was judged
#include "core/net_round.h"
#include "net/net_client.h"
#include "net/net_discovery.h"
#include "net/net_host.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

using namespace qx;

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

int host(const QString &name)
{
    NetHost host;
    if (!host.listen(QHostAddress::AnyIPv4, kDefaultGamePort))
        return 2;
    const NetworkPlaces places = localNetworkPlaces();
    HostAnnouncer announcer(places.announceTo, places.discoveryPort);
    announcer.setDnsSd(places.dnsSd);
    announcer.start(name, host.port());
    say(QStringLiteral("listening %1").arg(host.port()));
    QObject::connect(&host, &NetHost::changed, [&] {
        if (host.roundNumber() == 0 && host.connectedCount() > 0) {
            host.startRound(prepareRoundPhrase(QStringLiteral("MURCIÉLAGO"), QStringLiteral("Animales")), 0);
            say(QStringLiteral("round"));
        }
    });
    return QCoreApplication::exec();
}

int find(bool dnsSdOnly)
{
    const NetworkPlaces places = localNetworkPlaces();
    HostFinder finder;
    finder.setDnsSd(places.dnsSd);
    if (!finder.start(places.findOn, places.discoveryPort))
        return 2;
    QObject::connect(&finder, &HostFinder::changed, [&] {
        for (const FoundHost &h : finder.hosts()) {
            if (dnsSdOnly && !h.viaDnsSd)
                continue;
            say(QStringLiteral("found %1 %2 %3 %4")
                    .arg(h.name, h.address.toString())
                    .arg(h.port)
                    .arg(h.viaDnsSd ? QStringLiteral("dns-sd") : QStringLiteral("broadcast")));
            QCoreApplication::exit(0);
        }
    });
    return QCoreApplication::exec();
}

int player(const QHostAddress &address, quint16 port)
{
    NetClient client;
    BoardView before;
    int round = 0;
    bool ready = false, back = false, sameBoard = false;
    QObject::connect(&client, &NetClient::roundStarted, [&] {
        if (!ready) {
            client.guess(QStringLiteral("S"));  // wrong: a strike on the board
            client.guess(QStringLiteral("A"));
            return;
        }
        // The round given back after the link's return: the board as it was left.
        sameBoard = back && client.roundNumber() == round && client.board().strikes == before.strikes
            && client.board().board == before.board;
        say(QStringLiteral("round again, same board: %1").arg(sameBoard ? "yes" : "no"));
    });
    QObject::connect(&client, &NetClient::boardChanged, [&] {
        if (!ready && client.board().board.contains(u'A') && client.board().strikes.contains(u'S')) {
            ready = true;
            before = client.board();
            round = client.roundNumber();
            say(QStringLiteral("ready"));
            // Pressed while the link is down (the test takes it down on "ready").
            QTimer::singleShot(5000, &client, [&] { client.guess(QStringLiteral("U")); });
        } else if (back && sameBoard && client.board().board.contains(u'U')) {
            say(QStringLiteral("the key pressed meanwhile was judged"));
            QCoreApplication::exit(0);
        }
    });
    QObject::connect(&client, &NetClient::reconnecting, [] { say(QStringLiteral("reconnecting")); });
    QObject::connect(&client, &NetClient::reconnected, [&] {
        back = true;
        say(QStringLiteral("connected again"));
    });
    QObject::connect(&client, &NetClient::left, [](const QString &why) {
        say(QStringLiteral("left: ") + why);
        QCoreApplication::exit(1);
    });
    client.join(address, port, QStringLiteral("Ana"));
    return QCoreApplication::exec();
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Every run is bounded: whatever happens, the process ends.
    QTimer::singleShot(150000, &app, [] { QCoreApplication::exit(3); });
    if (args.size() == 3 && args[1] == QLatin1String("host"))
        return host(args[2]);
    if ((args.size() == 3 || args.size() == 4) && args[1] == QLatin1String("find")) {
        QTimer::singleShot(args[2].toInt() * 1000, &app, [] { QCoreApplication::exit(1); });
        return find(args.size() == 4 && args[3] == QLatin1String("dns-sd"));
    }
    if (args.size() == 4 && args[1] == QLatin1String("player"))
        return player(QHostAddress(args[2]), quint16(args[3].toUInt()));
    std::fprintf(stderr, "usage: net_peer host NAME | find SECONDS [dns-sd] | player ADDRESS PORT\n");
    return 2;
}

// A host of a game across computers in a process of its own, for the test that kills it in the
// middle of a round: it listens on the loopback (a port the system picks), writes the port on
// a line of its own, and starts a round of PHRASE once the first player has joined.
//   net_host_round PHRASE
// It ends by itself after a minute, so that a test that fails to kill it leaves nothing behind.

#include "net/net_host.h"

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

using namespace qx;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString phrase = QString::fromLocal8Bit(argv[1]);
    NetHost host;
    if (!host.listen(QHostAddress::LocalHost))
        return 1;
    QObject::connect(&host, &NetHost::changed, &host, [&host, phrase] {
        if (host.roundNumber() == 0 && host.connectedCount() > 0)
            host.startRound(prepareRoundPhrase(phrase, QStringLiteral("PRUEBA")), 0);
    });
    std::printf("%d\n", int(host.port()));
    std::fflush(stdout);
    QTimer::singleShot(60000, &app, &QCoreApplication::quit);
    return app.exec();
}

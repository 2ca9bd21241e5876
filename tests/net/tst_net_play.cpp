#include "core/net_round.h"
#include "net/net_discovery.h"
#include "net/net_results.h"
#include "tests/net/net_bots.h"

#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

using namespace qx;
using namespace qx::test;

// A host and its players on the loopback: whole rounds, what each side sees, what the bytes
// give away, and finding the host.
class TestNetPlay : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void fortyPlayersThreeRounds();
    void lateAndReturningPlayers();
    void rowsOfThoseGoneBeforeARound();
    void listeningAfreshFreesTheNames();
    void clockEndsTheRound();
    void nothingListensOutsideAGame();
    void ipv6Loopback();
    void finderHearsTheAnnouncement();
    void finderThroughAFlood();
};

void TestNetPlay::fortyPlayersThreeRounds()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto bots = joinBots(40, host.port());
    QVERIFY(waitUntil([&] { return allJoined(bots); }, 10000));
    // Phrases with letters outside ASCII, so that no byte of a frame's own structure can be
    // mistaken for one of them; some players answer right, some wrong, the rest guess keys.
    const QStringList phrases{QStringLiteral("ÑANDÚ DE PIÑÓN"), QStringLiteral("CIGÜEÑA AZUL"),
                              QStringLiteral("CAÑÓN ÚTIL")};
    for (int i = 0; i < 40; i += 7)
        bots[i]->answerAt = 2;
    for (int round = 1; round <= 3; ++round) {
        const RoundPhrase phrase = prepareRoundPhrase(phrases[round - 1], QStringLiteral("Animales"));
        for (int i = 0; i < 40; i += 7)
            bots[i]->answerAfter = (i / 7) % 2 ? QStringLiteral("NO ES") : phrases[round - 1].toLower();
        host.startRound(phrase, 0);
        QVERIFY2(waitUntil([&] { return allEnded(bots, round); }, 10000), qPrintable(QString::number(round)));
        QVERIFY(!host.roundOpen());
        for (int i = 0; i < 40; ++i) {
            const PlayerRecord &player = host.players()[i];
            Bot &bot = *bots[player.id - 1];
            QCOMPARE(player.round.view(), bot.client.board());
            QCOMPARE(bot.client.phrase(), phrase.board);
            QCOMPARE(player.results.size(), round);
            QVERIFY(player.results.last().state != RoundState::Playing);
        }
    }
    // What each player was sent before a round's end: never the phrase, nor any of its
    // letters that player had not found.
    int winners = 0, losers = 0;
    for (const auto &bot : bots) {
        int round = 0;
        QString hiddenOnBoard;
        for (const QByteArray &frame : rawFrames(bot->bytes)) {
            const std::optional<NetMessage> m = decodeMessage(frame.mid(kFrameHeaderBytes));
            QVERIFY(m);
            if (m->type == NetType::Round)
                round = m->number;
            if (m->type == NetType::RoundEnd) {
                QVERIFY(frame.contains(phrases[round - 1].toUtf8()));
                (m->view.state == RoundState::Won ? winners : losers) += 1;
                continue;
            }
            if (round == 0)
                continue;
            // A player who found every letter sees the phrase on their own board, and only then.
            if (m->view.state != RoundState::Won)
                QVERIFY(!frame.contains(phrases[round - 1].toUtf8()));
            for (const QChar c : phrases[round - 1]) {
                if (c.unicode() > 127 && !m->view.board.contains(c))
                    QVERIFY2(!frame.contains(QString(c).toUtf8()), qPrintable(bot->client.phrase()));
            }
        }
    }
    QVERIFY(winners > 0 && losers > 0);
    QCOMPARE(winners + losers, 120);
}

void TestNetPlay::lateAndReturningPlayers()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto early = joinBots(2, host.port());
    QVERIFY(waitUntil([&] { return allJoined(early); }, 5000));
    // No key: the early players wait, so the round stays open for the late one.
    Bot idle(QStringLiteral("Quieta"), QString());
    idle.join(host.port());
    QVERIFY(waitUntil([&] { return idle.client.isJoined(); }, 5000));
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL"), QString()), 0);
    Bot late(QStringLiteral("Tarde"), QStringLiteral("SOL"));
    late.join(host.port());
    QVERIFY(waitUntil([&] { return late.client.board().state == RoundState::Won; }, 5000));
    QCOMPARE(late.client.topic(), QString());
    // The early players' last keys must be judged before the idle one leaves: a round in which
    // every connected player is done ends, and one that ended while it was away would never
    // reach it.
    QVERIFY(waitUntil([&] { return early[0]->client.board().state != RoundState::Playing
                                   && early[1]->client.board().state != RoundState::Playing; }, 5000));
    QVERIFY(host.roundOpen());
    // The idle player's link breaks: the client comes back by itself with its seat's token, to
    // the same row, not a new one.
    const size_t rows = host.players().size();
    const int seat = idle.client.playerId();
    QSignalSpy back(&idle.client, &NetClient::reconnected);
    idle.client.findChild<QTcpSocket *>()->disconnectFromHost();
    QVERIFY(back.wait(5000));
    QCOMPARE(idle.client.playerId(), seat);
    QCOMPARE(host.players().size(), rows);
    QCOMPARE(host.connectedCount(), 4);
    // A second player under that name, in another case and with an accent, is refused.
    NetClient twin;
    QSignalSpy refused(&twin, &NetClient::refused);
    twin.join(QHostAddress::LocalHost, host.port(), QStringLiteral("QUIÉTA"));
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).value<RefusedReason>(), RefusedReason::NameTaken);
    host.endRound();
    QVERIFY(waitUntil([&] { return idle.roundsEnded == 1; }, 5000));
    QCOMPARE(idle.client.board().state, RoundState::Lost);
    QCOMPARE(idle.client.phrase(), QStringLiteral("SOL"));
}

void TestNetPlay::rowsOfThoseGoneBeforeARound()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto bots = joinBots(2, host.port());
    QVERIFY(waitUntil([&] { return allJoined(bots); }, 5000));
    host.startRound(prepareRoundPhrase(QStringLiteral("LUNA"), QString()), 0);
    QVERIFY(waitUntil([&] { return allEnded(bots, 1); }, 5000));
    // The second player leaves between rounds: the next round has no row of theirs, and the
    // results keep what they played.
    const int goneSeat = bots[1]->client.playerId();
    bots[1]->client.leave();
    QVERIFY(waitUntil([&] { return host.connectedCount() == 1; }, 5000));
    QCOMPARE(int(host.players().size()), 2);  // shown as left until a round starts
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL"), QString()), 0);
    QCOMPARE(int(host.players().size()), 1);
    const std::vector<PlayerRecord> rows = host.allRows();
    QCOMPARE(int(rows.size()), 2);
    QCOMPARE(rows[1].id, goneSeat);
    QCOMPARE(rows[1].results.size(), 1);
    QVERIFY(rows[1].results[0].state != RoundState::Playing);
    QVERIFY(resultsCsv(rows, host.roundNumber(), false).join(u'\n').contains(QStringLiteral("Jugador2")));
}

void TestNetPlay::listeningAfreshFreesTheNames()
{
    // The host picks another address before the first round: everybody's link goes, and
    // joining the new one under the same name must work.
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    NetClient ana;
    ana.join(QHostAddress::LocalHost, host.port(), QStringLiteral("Ana"));
    QVERIFY(waitUntil([&] { return ana.isJoined(); }, 5000));
    QVERIFY(host.listen(QHostAddress::LocalHost));
    NetClient again;
    again.join(QHostAddress::LocalHost, host.port(), QStringLiteral("Ana"));
    QVERIFY(waitUntil([&] { return again.isJoined(); }, 5000));
    QCOMPARE(int(host.players().size()), 1);
}

void TestNetPlay::clockEndsTheRound()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    Bot idle(QStringLiteral("Lenta"), QString());
    idle.join(host.port());
    QVERIFY(waitUntil([&] { return idle.client.isJoined(); }, 5000));
    host.startRound(prepareRoundPhrase(QStringLiteral("LUNA"), QString()), 1);
    QVERIFY(waitUntil([&] { return idle.client.seconds() == 1; }, 5000));
    QVERIFY(waitUntil([&] { return idle.roundsEnded == 1; }, 5000));
    QCOMPARE(idle.client.board().state, RoundState::Lost);
    QVERIFY(host.players()[0].results[0].usedMs >= 1000);
}

void TestNetPlay::nothingListensOutsideAGame()
{
    quint16 port = 0;
    {
        NetHost host;
        QVERIFY(!host.isListening());
        QVERIFY(host.listen(QHostAddress::LocalHost));
        port = host.port();
        host.stop();
        QVERIFY(!host.isListening());
    }
    NetClient client;
    QSignalSpy left(&client, &NetClient::left);
    client.join(QHostAddress::LocalHost, port, QStringLiteral("Ana"));
    QVERIFY(left.wait(5000));
    QVERIFY(!client.isJoined());
}

void TestNetPlay::ipv6Loopback()
{
    NetHost host;
    if (!host.listen(QHostAddress::LocalHostIPv6))
        QSKIP("no IPv6 loopback on this machine");
    Bot bot(QStringLiteral("Seis"), QStringLiteral("SOL"));
    bot.client.join(QHostAddress::LocalHostIPv6, host.port(), QStringLiteral("Seis"));
    QVERIFY(waitUntil([&] { return bot.client.isJoined(); }, 5000));
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL"), QString()), 0);
    QVERIFY(waitUntil([&] { return bot.roundsEnded == 1; }, 5000));
    QCOMPARE(bot.client.board().state, RoundState::Won);
}

void TestNetPlay::finderHearsTheAnnouncement()
{
    // Only the loopback: the announcement goes to the finder's own port on 127.0.0.1.
    HostFinder finder;
    QVERIFY(finder.start(QHostAddress::LocalHost, 0));
    HostAnnouncer announcer(QHostAddress::LocalHost, finder.port());
    announcer.start(QStringLiteral("Aula 3"), 4321);
    QVERIFY(waitUntil([&] { return finder.hosts().size() == 1; }, 5000));
    QCOMPARE(finder.hosts()[0].name, QStringLiteral("Aula 3"));
    QCOMPARE(finder.hosts()[0].port, quint16(4321));
    QVERIFY(finder.hosts()[0].address.isLoopback());
    // A datagram that is no announcement is not a host.
    QUdpSocket stray;
    stray.writeDatagram(QByteArray("\xa1\x00\x0b", 3), QHostAddress::LocalHost, finder.port());
    stray.writeDatagram(QByteArray(60000, 'x'), QHostAddress::LocalHost, finder.port());
    // A host announced after them is heard, so the stray datagrams were read before it.
    HostAnnouncer second(QHostAddress::LocalHost, finder.port());
    second.start(QStringLiteral("Aula 4"), 4322);
    QVERIFY(waitUntil([&] { return finder.hosts().size() >= 2; }, 5000));
    QCOMPARE(finder.hosts().size(), 2);
    QCOMPARE(finder.hosts()[1].name, QStringLiteral("Aula 4"));
}

void TestNetPlay::finderThroughAFlood()
{
    HostFinder finder;
    QVERIFY(finder.start(QHostAddress::LocalHost, 0));
    qsizetype longest = 0;
    QObject::connect(&finder, &HostFinder::changed, [&] { longest = qMax(longest, finder.hosts().size()); });
    // 10,000 forged announcements, each a host of its own, in bursts as fast as the loopback
    // takes them; the kernel's queue overflows and drops some, as on a real network.
    QUdpSocket forger;
    NetMessage forged;
    forged.type = NetType::Announce;
    forged.version = kNetProtocolVersion;
    int sent = 0;
    QTimer burst;
    QObject::connect(&burst, &QTimer::timeout, [&] {
        for (int i = 0; i < 500 && sent < 10000; ++i, ++sent) {
            forged.number = 1 + sent;
            forged.text = QStringLiteral("Falso %1").arg(sent);
            forger.writeDatagram(encodeMessage(forged), QHostAddress::LocalHost, finder.port());
        }
        if (sent == 10000)
            burst.stop();
    });
    burst.start(5);
    QVERIFY(waitUntil([&] { return sent == 10000 && finder.hosts().size() > 1; }, 10000));

    // The real host after the flood is listed, by name and address, while the forged ones,
    // never heard again, leave the list.
    HostAnnouncer real(QHostAddress::LocalHost, finder.port());
    QElapsedTimer clock;
    clock.start();
    real.start(QStringLiteral("Aula real"), 47000);
    auto listed = [&] {
        return std::any_of(finder.hosts().begin(), finder.hosts().end(),
                           [](const FoundHost &h) { return h.name == QStringLiteral("Aula real") && h.port == 47000; });
    };
    QVERIFY(waitUntil(listed, 10000));
    qInfo("the real host listed %lld ms after its first announcement", clock.elapsed());
    QVERIFY(waitUntil([&] { return finder.hosts().size() == 1; }, 15000));
    QVERIFY(listed());
    QVERIFY2(longest <= kMaxFoundHosts, qPrintable(QString::number(longest)));
}

QTEST_GUILESS_MAIN(TestNetPlay)
#include "tst_net_play.moc"

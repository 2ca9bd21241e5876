#include "core/net_round.h"
#include "net/net_discovery.h"
#include "tests/net/net_bots.h"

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
    void clockEndsTheRound();
    void nothingListensOutsideAGame();
    void ipv6Loopback();
    void finderHearsTheAnnouncement();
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
    // The idle player leaves and comes back under the same name: the same row, not a new one.
    const size_t rows = host.players().size();
    idle.client.leave();
    QVERIFY(waitUntil([&] { return host.connectedCount() == 3; }, 5000));
    idle.join(host.port());
    QVERIFY(waitUntil([&] { return idle.client.isJoined(); }, 5000));
    QCOMPARE(host.players().size(), rows);
    // A second player under a name in use is refused.
    NetClient twin;
    QSignalSpy refused(&twin, &NetClient::refused);
    twin.join(QHostAddress::LocalHost, host.port(), QStringLiteral("quieta"));
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).value<RefusedReason>(), RefusedReason::Name);
    host.endRound();
    QVERIFY(waitUntil([&] { return idle.roundsEnded == 1; }, 5000));
    QCOMPARE(idle.client.board().state, RoundState::Lost);
    QCOMPARE(idle.client.phrase(), QStringLiteral("SOL"));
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

QTEST_GUILESS_MAIN(TestNetPlay)
#include "tst_net_play.moc"

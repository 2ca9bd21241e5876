#include "core/net_round.h"
#include "tests/net/attacker.h"
#include "tests/net/net_bots.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

using namespace qx;
using namespace qx::test;


// Lets QtTest keep an Attack in a data column and fetch it back; the macro has to stand outside
// any namespace.
Q_DECLARE_METATYPE(qx::test::Attack)

// Hostile peers against a host with five honest players: each is dropped alone, the honest
// finish their round, the host keeps answering pings, and holds little of anyone's bytes.
class TestNetHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostilePeer_data();
    void hostilePeer();
    void fullHostRefusesTheNext();
    void seatClaimedByNameWithoutToken();
    void twoHundredJoinsAndLeaves();
    void hostThatStopsAnswering();
};

void TestNetHostile::hostilePeer_data()
{
    QTest::addColumn<Attack>("attack");
    QTest::newRow("garbage") << Attack::Garbage;
    QTest::newRow("a 100 MB message") << Attack::HugeMessage;
    QTest::newRow("one byte a second") << Attack::OneByteASecond;
    QTest::newRow("500 connections at once") << Attack::FiveHundredConnections;
    QTest::newRow("a wrong version") << Attack::WrongVersion;
    QTest::newRow("pings instead of a greeting in every waiting place") << Attack::PingsInsteadOfGreeting;
    QTest::newRow("a player that goes silent") << Attack::SilentPlayer;
}

void TestNetHostile::hostilePeer()
{
    QFETCH(Attack, attack);
    HostLimits limits;
    limits.greetingMs = 1500;
    limits.pingMs = 300;
    limits.silenceMs = 1500;
    NetHost host(limits);
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto bots = joinBots(5, host.port());
    QVERIFY(waitUntil([&] { return allJoined(bots); }, 5000));
    for (auto &bot : bots)
        bot->delayMs = 20;

    // The host's bytes held and the ping's round trip are sampled all through the attack.
    qint64 mostBuffered = 0, slowestPing = 0;
    int pings = 0;
    QElapsedTimer pingClock;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        mostBuffered = qMax(mostBuffered, host.bufferedBytes());
        if (!pingClock.isValid()) {
            pingClock.start();
            bots[0]->client.ping(++pings);
        }
    });
    QObject::connect(&bots[0]->client, &NetClient::pong, [&](int token) {
        if (token == pings && pingClock.isValid()) {
            slowestPing = qMax(slowestPing, pingClock.elapsed());
            pingClock.invalidate();
        }
    });
    sampler.start(10);

    Attacker attacker;
    attacker.start(attack, host.port());
    // A player who comes while the attack holds the host still gets in, at once.
    const int held = attack == Attack::PingsInsteadOfGreeting ? limits.maxWaiting : 1;
    QVERIFY(waitUntil([&] { return host.waitingCount() >= held || host.connectedCount() > 5 || attacker.allClosed(); },
                      5000));
    bots.push_back(std::make_unique<Bot>(QStringLiteral("Tardía"), keyOrder(3)));
    bots.back()->join(host.port());
    QVERIFY(waitUntil([&] { return bots.back()->client.isJoined(); }, 5000));
    bots.back()->delayMs = 20;
    host.startRound(prepareRoundPhrase(QStringLiteral("MURCIÉLAGO"), QStringLiteral("Animales")), 0);
    if (attack == Attack::SilentPlayer) {
        // The round waits for a player who dropped (their seat may come back) until the host
        // ends it, once the honest players are done and the silent one is seen gone.
        QVERIFY(waitUntil([&] { return host.connectedCount() == 6 && std::all_of(bots.begin(), bots.end(), [](const auto &b) {
            return b->client.board().state != RoundState::Playing;
        }); }, 15000));
        QVERIFY(host.roundOpen());
        host.endRound();
    }
    QVERIFY(waitUntil([&] { return allEnded(bots, 1); }, 15000));
    QVERIFY(waitUntil([&] { return attacker.allClosed() && host.waitingCount() == 0; }, 15000));
    sampler.stop();

    for (const auto &bot : bots) {
        QVERIFY(bot->client.isJoined());
        QCOMPARE(bot->client.phrase(), QStringLiteral("MURCIÉLAGO"));
    }
    QCOMPARE(host.connectedCount(), 6);
    // The silent player keeps its row, marked as left, until the round is over.
    QCOMPARE(int(host.players().size()), attack == Attack::SilentPlayer ? 7 : 6);
    if (attack == Attack::WrongVersion) {
        const std::optional<NetMessage> m = decodeMessage(attacker.reply.mid(kFrameHeaderBytes));
        QVERIFY(m && m->type == NetType::Refused && m->reason == RefusedReason::Version);
    }
    // The host kept answering all through the attack, and the last ping is answered too; how
    // fast it answers is bench/bench_net's measure, against the same host untroubled.
    QVERIFY(pings > 10);
    QVERIFY(waitUntil([&] { return !pingClock.isValid(); }, 5000));
    // Each peer's socket and reader hold at most a frame; the unsent bytes are capped too.
    const qint64 bound = qint64(limits.maxPlayers + limits.maxWaiting) * (2 * (kFrameHeaderBytes + kMaxMessageBytes));
    QVERIFY2(mostBuffered <= bound, qPrintable(QString::number(mostBuffered)));
    qInfo("attack: slowest ping %lld ms over %d pings, most held %lld bytes", slowestPing, pings, mostBuffered);
}

void TestNetHostile::fullHostRefusesTheNext()
{
    HostLimits limits;
    limits.maxPlayers = 3;
    NetHost host(limits);
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto bots = joinBots(3, host.port());
    QVERIFY(waitUntil([&] { return allJoined(bots); }, 5000));
    NetClient fourth;
    // The spy must exist before the loop runs again, or the refusal could pass unseen.
    QSignalSpy refused(&fourth, &NetClient::refused);
    fourth.join(QHostAddress::LocalHost, host.port(), QStringLiteral("Cuarta"));
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).value<RefusedReason>(), RefusedReason::Full);
    QCOMPARE(host.connectedCount(), 3);
}

void TestNetHostile::seatClaimedByNameWithoutToken()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    // The first player tries two wrong keys and drops; the others think, so the round stays open.
    std::vector<std::unique_ptr<Bot>> bots;
    for (const QString &keys : {QStringLiteral("EA"), QString(), QString()}) {
        bots.push_back(std::make_unique<Bot>(QStringLiteral("Jugador%1").arg(bots.size() + 1), keys));
        bots.back()->join(host.port());
    }
    QVERIFY(waitUntil([&] { return allJoined(bots); }, 5000));
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL"), QString()), 0);
    Bot &ana = *bots[0];
    QVERIFY(waitUntil([&] { return ana.client.board().mistakes >= 2; }, 5000));
    const BoardView before = host.players()[0].round.view();
    const QByteArray token = ana.client.seatToken();
    ana.client.leave();
    QVERIFY(waitUntil([&] { return host.connectedCount() == 2; }, 5000));

    // The impostor under the dropped player's name is refused, in any case, and gets no row.
    NetClient impostor;
    QSignalSpy refused(&impostor, &NetClient::refused);
    impostor.join(QHostAddress::LocalHost, host.port(), QStringLiteral("JUGADOR1"));
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).value<RefusedReason>(), RefusedReason::NameTaken);
    QCOMPARE(int(host.players().size()), 3);
    QVERIFY(host.players()[0].round.view() == before);

    // The real player, with the token, is back on the same seat, round and board.
    NetClient back;
    back.join(QHostAddress::LocalHost, host.port(), QStringLiteral("Jugador1"), token);
    QVERIFY(waitUntil([&] { return back.isJoined() && back.roundOpen(); }, 5000));
    QCOMPARE(back.playerId(), host.players()[0].id);
    QVERIFY(back.board() == before);
    QCOMPARE(host.connectedCount(), 3);
}

void TestNetHostile::twoHundredJoinsAndLeaves()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    auto honest = joinBots(5, host.port(), QStringLiteral("Fiel"));
    QVERIFY(waitUntil([&] { return allJoined(honest); }, 5000));
    // 200 short visits, ten at a time: each joins and leaves before any round.
    int mostRows = 0;
    for (int wave = 0; wave < 20; ++wave) {
        auto visitors = joinBots(10, host.port(), QStringLiteral("Visita%1_").arg(wave));
        QVERIFY(waitUntil([&] { return allJoined(visitors); }, 5000));
        mostRows = qMax(mostRows, int(host.players().size()));
        visitors.clear();
        QVERIFY(waitUntil([&] { return host.connectedCount() == 5; }, 5000));
    }
    QVERIFY2(mostRows <= HostLimits().maxPlayers, qPrintable(QString::number(mostRows)));
    // The round walks the honest players' rows alone, and they play it out.
    host.startRound(prepareRoundPhrase(QStringLiteral("LUNA"), QString()), 0);
    QCOMPARE(int(host.players().size()), 5);
    QVERIFY(waitUntil([&] { return allEnded(honest, 1); }, 10000));
    QCOMPARE(int(host.allRows().size()), 5);
    for (const auto &bot : honest)
        QCOMPARE(bot->client.phrase(), QStringLiteral("LUNA"));
}

void TestNetHostile::hostThatStopsAnswering()
{
    // A host that welcomes, then neither answers nor closes: its socket stays open and TCP
    // would wait for minutes.
    QTcpServer mute;
    QVERIFY(mute.listen(QHostAddress::LocalHost));
    std::vector<QTcpSocket *> accepted;
    QObject::connect(&mute, &QTcpServer::newConnection, [&] {
        QTcpSocket *s = mute.nextPendingConnection();
        accepted.push_back(s);
        if (accepted.size() > 1)
            return;  // the client's way back finds the port open and nobody answering
        NetMessage welcome;
        welcome.type = NetType::Welcome;
        welcome.number = 1;
        welcome.token = QByteArray(kSeatTokenBytes, 'k');
        s->write(frameMessage(welcome));
    });
    NetClient client;
    client.setKeepAliveMs(200);
    client.setSilenceMs(1000);
    client.setReconnectWindowMs(2000);
    QSignalSpy reconnecting(&client, &NetClient::reconnecting);
    QSignalSpy left(&client, &NetClient::left);
    client.join(QHostAddress::LocalHost, mute.serverPort(), QStringLiteral("Ana"));
    QVERIFY(waitUntil([&] { return client.isJoined(); }, 5000));
    // Noticed by the pongs that never come; the client tries again, and the host, gone quiet
    // for good, is given up once the window passes.
    QVERIFY(waitUntil([&] { return reconnecting.size() == 1; }, 10000));
    QVERIFY(waitUntil([&] { return left.size() == 1; }, 15000));
    QVERIFY(!client.isJoined());
    QVERIFY(accepted.size() >= 2);
}

QTEST_GUILESS_MAIN(TestNetHostile)
#include "tst_net_hostile.moc"

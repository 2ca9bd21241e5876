#include "core/net_round.h"
#include "tests/net/attacker.h"
#include "tests/net/net_bots.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

using namespace qx;
using namespace qx::test;


Q_DECLARE_METATYPE(qx::test::Attack)

// Hostile peers against a host with five honest players: each is dropped alone, the honest
// finish their round, the host keeps answering pings, and holds little of anyone's bytes.
class TestNetHostile : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void hostilePeer_data();
    void hostilePeer();
    void fullHostRefusesTheNext();
};

void TestNetHostile::hostilePeer_data()
{
    QTest::addColumn<Attack>("attack");
    QTest::newRow("garbage") << Attack::Garbage;
    QTest::newRow("a 100 MB message") << Attack::HugeMessage;
    QTest::newRow("one byte a second") << Attack::OneByteASecond;
    QTest::newRow("500 connections at once") << Attack::FiveHundredConnections;
    QTest::newRow("a wrong version") << Attack::WrongVersion;
}

void TestNetHostile::hostilePeer()
{
    QFETCH(Attack, attack);
    HostLimits limits;
    limits.greetingMs = 1500;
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
    host.startRound(prepareRoundPhrase(QStringLiteral("MURCIÉLAGO"), QStringLiteral("Animales")), 0);
    QVERIFY(waitUntil([&] { return allEnded(bots, 1); }, 15000));
    QVERIFY(waitUntil([&] { return attacker.allClosed() && host.waitingCount() == 0; }, 15000));
    sampler.stop();

    for (const auto &bot : bots) {
        QVERIFY(bot->client.isJoined());
        QCOMPARE(bot->client.phrase(), QStringLiteral("MURCIÉLAGO"));
    }
    QCOMPARE(host.connectedCount(), 5);
    QCOMPARE(int(host.players().size()), 5);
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
    QSignalSpy refused(&fourth, &NetClient::refused);
    fourth.join(QHostAddress::LocalHost, host.port(), QStringLiteral("Cuarta"));
    QVERIFY(refused.wait(5000));
    QCOMPARE(refused.at(0).at(0).value<RefusedReason>(), RefusedReason::Full);
    QCOMPARE(host.connectedCount(), 3);
}

QTEST_GUILESS_MAIN(TestNetHostile)
#include "tst_net_hostile.moc"

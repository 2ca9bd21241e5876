#include "core/net_round.h"
#include "tests/net/net_bots.h"

#include <QTcpSocket>
#include <QtEndian>
#include <QtTest>

using namespace qx;
using namespace qx::test;

namespace {

enum class Attack { Garbage, HugeMessage, OneByteASecond, FiveHundredConnections, WrongVersion };

QByteArray helloFrame(int version)
{
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.version = version;
    hello.text = QStringLiteral("Intrusa");
    return frameMessage(hello);
}

// The attacker's sockets and what it does with them; done() says the host has dealt with it.
struct Attacker {
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QTimer drip;
    QByteArray dripBytes;
    QByteArray reply;

    void start(Attack attack, quint16 port)
    {
        const int count = attack == Attack::FiveHundredConnections ? 500 : 1;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        QTcpSocket *s = sockets.front().get();
        switch (attack) {
        case Attack::Garbage: {
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            for (qsizetype i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 131 + 7) ^ (i >> 3));
            s->write(noise);
            break;
        }
        case Attack::HugeMessage: {
            QByteArray header(kFrameHeaderBytes, Qt::Uninitialized);
            qToBigEndian<quint32>(100u * 1024 * 1024, header.data());
            s->write(header + QByteArray(100 * 1024 * 1024, 'x'));
            break;
        }
        case Attack::OneByteASecond:
            dripBytes = helloFrame(kNetProtocolVersion);
            QObject::connect(&drip, &QTimer::timeout, [this] {
                if (!dripBytes.isEmpty() && sockets.front()->state() == QAbstractSocket::ConnectedState) {
                    sockets.front()->write(dripBytes.left(1));
                    dripBytes.remove(0, 1);
                }
            });
            drip.start(1000);
            break;
        case Attack::FiveHundredConnections: break;
        case Attack::WrongVersion:
            s->write(helloFrame(kNetProtocolVersion + 1));
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { reply += s->readAll(); });
            break;
        }
    }
    bool allClosed() const
    {
        for (const auto &s : sockets) {
            if (s->state() != QAbstractSocket::UnconnectedState)
                return false;
        }
        return true;
    }
};

}  // namespace

Q_DECLARE_METATYPE(Attack)

// Hostile peers against a host with five honest players: each is dropped alone, the honest
// finish their round, the host answers a ping at once, and holds little of anyone's bytes.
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
    QVERIFY(pings > 10);
    QVERIFY2(slowestPing < 50, qPrintable(QString::number(slowestPing)));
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

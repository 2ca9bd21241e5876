#include "core/net_round.h"
#include "net/net_host.h"
#include "tests/net/attacker.h"
#include "tests/net/net_bots.h"

#include <QTcpSocket>
#include <QtTest>

using namespace qx;
using namespace qx::test;

namespace {

// A player written by hand on a socket, so that it can send what no NetClient would: a key
// of a round gone, a greeting of an older version.
struct RawPlayer {
    QTcpSocket socket;
    MessageReader reader;
    QList<NetMessage> received;

    // Connected and welcomed as a player of the current version.
    bool join(quint16 port)
    {
        if (!connectTo(port))
            return false;
        socket.write(helloFrame(kNetProtocolVersion));
        return waitUntil([this] { return count(NetType::Welcome) == 1; }, 5000);
    }
    bool connectTo(quint16 port)
    {
        QObject::connect(&socket, &QTcpSocket::readyRead, [this] {
            reader.feed(socket.readAll());
            while (const std::optional<NetMessage> m = reader.next())
                received << *m;
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
        return socket.waitForConnected(5000);
    }
    void send(NetType type, int number, const QString &text)
    {
        NetMessage m;
        m.type = type;
        m.number = number;
        m.text = text;
        socket.write(frameMessage(m));
    }
    int count(NetType type) const
    {
        int n = 0;
        for (const NetMessage &m : received)
            n += m.type == type ? 1 : 0;
        return n;
    }
    const NetMessage *last(NetType type) const
    {
        for (auto it = received.crbegin(); it != received.crend(); ++it)
            if (it->type == type)
                return &*it;
        return nullptr;
    }
};

}  // namespace

// Every key and answer names its round, the host judges only the round in play, and the
// board that answers a key names the key it judged.
class TestNetRoundNumbers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void olderGreetingGetsTheWrongVersion();
    void keyOfAnEarlierRoundIsIgnored_data();
    void keyOfAnEarlierRoundIsIgnored();
    void boardNamesEachKeyJudged();
};

void TestNetRoundNumbers::olderGreetingGetsTheWrongVersion()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    RawPlayer old;
    QVERIFY(old.connectTo(host.port()));
    old.socket.write(helloFrame(1));
    QVERIFY(waitUntil([&] { return old.count(NetType::Refused) == 1; }, 5000));
    QCOMPARE(old.last(NetType::Refused)->reason, RefusedReason::Version);
    QCOMPARE(host.connectedCount(), 0);
}

void TestNetRoundNumbers::keyOfAnEarlierRoundIsIgnored_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("a key") << int(NetType::Guess);
    QTest::newRow("an answer") << int(NetType::Answer);
}

void TestNetRoundNumbers::keyOfAnEarlierRoundIsIgnored()
{
    QFETCH(int, type);
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    RawPlayer p;
    QVERIFY(p.join(host.port()));
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL"), QString()), 0);
    host.startRound(prepareRoundPhrase(QStringLiteral("LUNA"), QString()), 0);
    QVERIFY(waitUntil([&] { return p.count(NetType::Round) == 2; }, 5000));
    // Round 1's key or answer arrives now; then round 2's own key, whose board must be the
    // next and the only one.
    p.send(NetType(type), 1, type == int(NetType::Guess) ? QStringLiteral("Q") : QStringLiteral("LUNA"));
    p.send(NetType::Guess, 2, QStringLiteral("L"));
    QVERIFY(waitUntil([&] { return p.count(NetType::Board) == 1; }, 5000));
    const NetMessage *board = p.last(NetType::Board);
    QCOMPARE(board->number, 2);
    QCOMPARE(board->text, QStringLiteral("L"));
    QCOMPARE(board->view.strikes, QString());
    QCOMPARE(board->view.state, RoundState::Playing);
    QCOMPARE(host.players().front().round.state(), RoundState::Playing);
}

void TestNetRoundNumbers::boardNamesEachKeyJudged()
{
    NetHost host;
    QVERIFY(host.listen(QHostAddress::LocalHost));
    RawPlayer p;
    QVERIFY(p.join(host.port()));
    host.startRound(prepareRoundPhrase(QStringLiteral("SOL Y LUNA"), QString()), 0);
    QVERIFY(waitUntil([&] { return p.count(NetType::Round) == 1; }, 5000));
    // Sent at once, before any board comes back; an answer's board names no key.
    p.send(NetType::Guess, 1, QStringLiteral("s"));
    p.send(NetType::Guess, 1, QStringLiteral("Q"));
    p.send(NetType::Answer, 1, QString());
    p.send(NetType::Guess, 1, QStringLiteral("L"));
    QVERIFY(waitUntil([&] { return p.count(NetType::Board) == 4; }, 5000));
    QStringList named;
    for (const NetMessage &m : p.received)
        if (m.type == NetType::Board)
            named << m.text;
    QCOMPARE(named, (QStringList{"S", "Q", "", "L"}));
}

QTEST_GUILESS_MAIN(TestNetRoundNumbers)
#include "tst_net_round_numbers.moc"

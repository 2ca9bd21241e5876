#include "net/seats.h"

#include <QtTest>

using namespace qx;

// The seat table alone: which claims get a seat, which are refused and why.
class TestNetSeats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void nameInUse_data();
    void nameInUse();
    void tokenTakesItsSeatBack();
    void capacityAndDroppedSeats();
};

void TestNetSeats::nameInUse_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("refused");
    QTest::newRow("the same name") << "Ana" << "Ana" << true;
    QTest::newRow("another case") << "Ana" << "aNA" << true;
    QTest::newRow("an accent added") << "Ana" << "Ána" << true;
    QTest::newRow("an accent taken off") << "José" << "JOSE" << true;
    QTest::newRow("a tilde") << "Peña" << "pena" << true;
    QTest::newRow("decomposed against composed") << "Zoé" << QString::fromUtf8("Zoe\xcc\x81").normalized(QString::NormalizationForm_C) << true;
    QTest::newRow("German sharp s") << "Strauß" << "STRAUSS" << true;
    QTest::newRow("a longer name") << "Ana" << "Anabel" << false;
    QTest::newRow("another letter") << "Ana" << "Ina" << false;
}

void TestNetSeats::nameInUse()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, refused);
    Seats seats(40);
    QVERIFY(!seats.claim(first, {}, true).refused);
    // Held by a dropped seat as much as by a connected one.
    for (bool dropFirst : {false, true}) {
        if (dropFirst)
            seats.drop(1);
        const SeatClaim c = seats.claim(second, {}, false);
        QCOMPARE(c.refused.has_value(), refused);
        if (refused)
            QCOMPARE(*c.refused, RefusedReason::NameTaken);
        else
            seats.release(c.seat);
    }
}

void TestNetSeats::tokenTakesItsSeatBack()
{
    Seats seats(40);
    const SeatClaim ana = seats.claim(QStringLiteral("Ana"), {}, true);
    QCOMPARE(ana.token.size(), kSeatTokenBytes);
    const SeatClaim eva = seats.claim(QStringLiteral("Eva"), {}, true);
    QVERIFY(eva.token != ana.token);
    seats.drop(ana.seat);

    // The name alone gets nothing; a token that is no seat's is told so; the token, whatever
    // name comes with it, gets its own seat back.
    QCOMPARE(*seats.claim(QStringLiteral("Ana"), {}, true).refused, RefusedReason::NameTaken);
    QByteArray forged = ana.token;
    forged[0] = char(forged[0] ^ 1);
    QCOMPARE(*seats.claim(QStringLiteral("Ana"), forged, true).refused, RefusedReason::SeatGone);
    const SeatClaim back = seats.claim(QStringLiteral("Otra"), ana.token, true);
    QVERIFY(!back.refused);
    QCOMPARE(back.seat, ana.seat);
    QCOMPARE(back.name, QStringLiteral("Ana"));
    QVERIFY(back.returning && !back.displaced);
    // Its token while the seat is still connected (the host has not seen the old link die):
    // the seat moves to the new connection.
    QVERIFY(seats.claim(QString(), eva.token, false).displaced);
    QCOMPARE(seats.connected(), 2);
    // A released seat's token names nothing any more.
    seats.release(ana.seat);
    QCOMPARE(*seats.claim(QStringLiteral("Ana"), ana.token, true).refused, RefusedReason::SeatGone);
}

void TestNetSeats::capacityAndDroppedSeats()
{
    Seats seats(3);
    for (const char *name : {"Uno", "Dos", "Tres"})
        QVERIFY(!seats.claim(QString::fromLatin1(name), {}, true).refused);
    QCOMPARE(*seats.claim(QStringLiteral("Cuatro"), {}, true).refused, RefusedReason::Full);
    seats.drop(2);
    seats.drop(1);
    // During a round a dropped seat waits for its player: still full.
    QCOMPARE(*seats.claim(QStringLiteral("Cuatro"), {}, false).refused, RefusedReason::Full);
    // Between rounds the longest dropped makes room.
    const SeatClaim fourth = seats.claim(QStringLiteral("Cuatro"), {}, true);
    QVERIFY(!fourth.refused);
    QVERIFY(!seats.isLive(2) && seats.isLive(1));
    QCOMPARE(seats.live(), 3);
    QVERIFY(!seats.claim(QStringLiteral("Cinco"), {}, true).refused);  // the other dropped one's place
    QVERIFY(!seats.isLive(1));
    QCOMPARE(*seats.claim(QStringLiteral("Seis"), {}, true).refused, RefusedReason::Full);
    QCOMPARE(*seats.claim(QStringLiteral(" bad"), {}, true).refused, RefusedReason::Name);
}

QTEST_GUILESS_MAIN(TestNetSeats)
#include "tst_net_seats.moc"

#include "core/spoken.h"

#include <QtTest>

using namespace qx;

// The wording a screen reader speaks: the board as a player says it, the strikes, the clock.
class TestSpoken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boardReading_data();
    void boardReading();
    void spokenCaption_data();
    void spokenCaption();
    void clockSpeaksOnlyItsLastTenSeconds();
    void statusIsSaidWithoutItsBlink();
};

void TestSpoken::statusIsSaidWithoutItsBlink()
{
    QCOMPARE(spokenStatus(QStringLiteral("... JUGANDO ...")), QStringLiteral("JUGANDO"));
    QCOMPARE(spokenStatus(QStringLiteral(". PLAYING .")), QStringLiteral("PLAYING"));
    QCOMPARE(spokenStatus(QStringLiteral("¡MUERTO!")), QStringLiteral("¡MUERTO!"));
}

void TestSpoken::boardReading_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("reading");
    const QString hidden;
    QTest::newRow("issue's example") << QStringList{"S", "O", hidden} << 2 << 3 << true << "S, O, hidden; 2 of 3";
    QTest::newRow("spanish") << QStringList{"S", "O", hidden} << 2 << 3 << false << "S, O, oculta; 2 de 3";
    // Blanks between words, also the padding where a row breaks, are one word break; blanks at
    // the edges say nothing.
    QTest::newRow("word breaks") << QStringList{" ", "A", " ", " ", hidden, " "} << 1 << 2 << true
                                 << "A, space, hidden; 1 of 2";
    QTest::newRow("question marks") << QStringList{"?", hidden} << 1 << 2 << false
                                    << "interrogación, oculta; 1 de 2";
    QTest::newRow("game over: no count") << QStringList{"S", "O", "L"} << 2 << 0 << true << "S, O, L";
    QTest::newRow("no phrase") << QStringList{" ", " "} << 0 << 0 << false << "sin frase";
}

void TestSpoken::boardReading()
{
    QFETCH(QStringList, cells);
    QFETCH(int, found);
    QFETCH(int, letters);
    QFETCH(bool, english);
    QFETCH(QString, reading);
    QCOMPARE(qx::boardReading(cells, found, letters, english), reading);
}

void TestSpoken::spokenCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("marked letter") << "MODO &ARCADE" << "MODO ARCADE";
    QTest::newRow("marked sign") << "¿QUÉ ES ESO&?" << "¿QUÉ ES ESO?";
    QTest::newRow("doubled") << "A && B" << "A & B";
    QTest::newRow("trailing") << "FIN&" << "FIN";
    QTest::newRow("padded") << " USAR &WIKIPEDIA" << "USAR WIKIPEDIA";
}

void TestSpoken::spokenCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(qx::spokenCaption(caption), spoken);
}

void TestSpoken::clockSpeaksOnlyItsLastTenSeconds()
{
    QVERIFY(clockAnnouncement(11, true).isEmpty());
    QCOMPARE(clockAnnouncement(10, true), QStringLiteral("10 seconds left"));
    QCOMPARE(clockAnnouncement(1, false), QStringLiteral("queda 1 segundo"));
    QVERIFY(clockAnnouncement(0, true).isEmpty());  // the end of the game speaks then
}

QTEST_MAIN(TestSpoken)
#include "tst_spoken.moc"

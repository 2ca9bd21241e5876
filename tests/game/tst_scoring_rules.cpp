/*
 * Checks the score functions by themselves, with plain values and no game screen. gamePoints turns
 * the outcome of a game into points, roundHalfEven settles ties, and countStep and pulseStep each
 * work out one timer tick. The last two keep nothing between calls: the caller feeds the returned
 * score, or ink and direction, into the next call, and the loops here do the same.
 */
#include "game/scoring.h"

#include <QTest>

using namespace qx;

// The score's arithmetic: the points of a game, the count toward the new score and the pulse.
class TestScoringRules : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void points_data();
    void points();
    void halvesGoToTheEvenNeighbour_data();
    void halvesGoToTheEvenNeighbour();
    void count_data();
    void count();
    void countMovesOnlyAfterTheEnd();
    void pulseWalksBetweenLightAndRed_data();
    void pulseWalksBetweenLightAndRed();
    void pulseStopsAboveFiveHundred();
};

// A victory gives 900 less 20 for each revealed letter, divided by the strikes plus one: (900 -
// 240) / 3 = 220 in the first row. Values go to the columns by position and only their types are
// checked, so two swapped ints would land in the wrong columns unnoticed.
void TestScoringRules::points_data()
{
    QTest::addColumn<bool>("victory");
    QTest::addColumn<int>("letters");
    QTest::addColumn<int>("revealed");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<bool>("hard");
    QTest::addColumn<bool>("help");
    QTest::addColumn<int>("secondsLeft");
    QTest::addColumn<bool>("written");
    QTest::addColumn<int>("points");

    // A phrase of 12 letters and 2 strikes, as the worked examples have it.
    QTest::newRow("last letter guessed") << true << 12 << 12 << 2 << false << false << 0 << false << 220;
    // A twelfth of 220 is 18.33; the deduction is 18.
    QTest::newRow("same with the help letter") << true << 12 << 12 << 2 << false << true << 0 << false << 202;
    // (900 - 100) / 3 is 266.67, taken as 266; half as much again gives 399. Rounding the base up
    // to 267 would give a different result.
    QTest::newRow("written with 5 revealed, bonus") << true << 12 << 5 << 2 << false << false << 0 << true << 399;
    // The flag stands for the bonus, not for the way of answering: with 7 of 12 revealed it stays
    // false and the points are 760 / 3, cut to 253.
    QTest::newRow("written with 7 revealed") << true << 12 << 7 << 2 << false << false << 0 << false << 253;
    // A loss starts at -1000 and gets back the revealed share: 5 of 12 is 416, which leaves -584.
    QTest::newRow("lost with 5 revealed") << false << 12 << 5 << 2 << false << false << 0 << false << -584;
    QTest::newRow("written at once, bonus") << true << 12 << 0 << 0 << false << false << 0 << true << 1350;
    // The hard score halves a victory, 700 / 2 = 350 down to 175, and triples a loss, as the -3000
    // below shows.
    QTest::newRow("hard score, 1 strike") << true << 10 << 10 << 1 << true << false << 0 << false << 175;
    QTest::newRow("1:05 left on the clock") << true << 12 << 12 << 2 << false << false << 65 << false << 220 + 32;
    QTest::newRow("lost with nothing found") << false << 12 << 0 << 5 << false << false << 0 << false << -1000;
    QTest::newRow("hard, lost with nothing") << false << 12 << 0 << 5 << true << false << 0 << false << -3000;
    // The help deduction rounds 12.5 to 12 (even), not 13.
    QTest::newRow("help deduction half to even") << true << 8 << 0 << 8 << false << true << 0 << false << 88;
    // The bonus multiplies the time bonus too: (220 + 32) * 1.5.
    QTest::newRow("bonus after the clock") << true << 12 << 12 << 2 << false << false << 65 << true << 378;
}

void TestScoringRules::points()
{
    QFETCH(bool, victory);
    QFETCH(int, letters);
    QFETCH(int, revealed);
    QFETCH(int, mistakes);
    QFETCH(bool, hard);
    QFETCH(bool, help);
    QFETCH(int, secondsLeft);
    QFETCH(bool, written);
    QFETCH(int, points);
    GameOutcome game;
    game.victory = victory;
    game.letters = letters;
    game.revealed = revealed;
    game.mistakes = mistakes;
    game.hardScore = hard;
    game.helpUsed = help;
    game.secondsLeft = secondsLeft;
    game.answerWritten = written;
    QCOMPARE(gamePoints(game), Long(points));
}

void TestScoringRules::halvesGoToTheEvenNeighbour_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("rounded");
    // The first two rows are both ties, yet one goes down and the other up, because 12 and 14 are
    // the even neighbours. The rows that are not ties go to the nearest whole number.
    QTest::newRow("12.5") << 12.5 << 12.0;
    QTest::newRow("13.5") << 13.5 << 14.0;
    QTest::newRow("18.33") << 18.33 << 18.0;
    QTest::newRow("18.75") << 18.75 << 19.0;
    QTest::newRow("0.5") << 0.5 << 0.0;
    QTest::newRow("-2.5") << -2.5 << -2.0;
}

void TestScoringRules::halvesGoToTheEvenNeighbour()
{
    QFETCH(double, x);
    QFETCH(double, rounded);
    QCOMPARE(roundHalfEven(x), rounded);
}

void TestScoringRules::count_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("tens");
    QTest::addColumn<int>("ones");
    // Steps of ten go on while the gap is at least 50: 22 of them bring 266 down to 46, and ones
    // do the rest. State 3 is a victory and 2 a death.
    QTest::newRow("up to 1266") << 1000 << 1266 << 3 << 22 << 46;
    QTest::newRow("down to 734") << 1000 << 734 << 2 << 22 << 46;
    QTest::newRow("up by exactly 50") << 1000 << 1050 << 3 << 1 << 40;
    QTest::newRow("down to zero") << 584 << 0 << 2 << 54 << 44;
    QTest::newRow("no points") << 1000 << 1000 << 3 << 0 << 0;
}

void TestScoringRules::count()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, state);
    QFETCH(int, tens);
    QFETCH(int, ones);
    Number score = from;
    int tenSteps = 0, oneSteps = 0;
    // The limit ends the test if the count never finishes; the totals below would then not match.
    // A step that stands still without finishing already fails inside the loop, since it moves by
    // 0.
    for (int tick = 0; tick < 10000; ++tick) {
        const CountStep step = countStep(score, to, state);
        if (step.finished)
            break;
        const Number moved = qAbs(step.score - score);
        QVERIFY2(moved == 10 || moved == 1, qPrintable(QString::number(moved)));
        // Tens come first, ones only for the last stretch.
        QVERIFY(moved == 1 || oneSteps == 0);
        ++(moved == 10 ? tenSteps : oneSteps);
        score = step.score;
    }
    QCOMPARE(score, Number(to));
    QCOMPARE(tenSteps, tens);
    QCOMPARE(oneSteps, ones);
}

void TestScoringRules::countMovesOnlyAfterTheEnd()
{
    // State 1 is a game in progress and 0 no game; in both the score stays put although the target
    // differs.
    QCOMPARE(countStep(1000, 1266, 1).score, Number(1000));
    QCOMPARE(countStep(1000, 1266, 0).score, Number(1000));
    // A victory never counts down, a death never up.
    QCOMPARE(countStep(1000, 900, 3).score, Number(1000));
    QCOMPARE(countStep(1000, 1100, 2).score, Number(1000));
}

void TestScoringRules::pulseWalksBetweenLightAndRed_data()
{
    QTest::addColumn<int>("start");   // a grey level: RGB(start, start, start)
    QTest::addColumn<Long>("darkest");
    // Nine steps take 45 off red and 225 off green and blue, so 255 ends at (210, 30, 30) and 250
    // at (205, 25, 25).
    QTest::newRow("white design ink") << 255 << rgb(210, 30, 30);
    QTest::newRow("button colour") << 250 << rgb(205, 25, 25);
}

void TestScoringRules::pulseWalksBetweenLightAndRed()
{
    QFETCH(int, start);
    QFETCH(Long, darkest);
    const Long button = rgb(250, 250, 250), red = rgb(250, 30, 30);
    Long ink = rgb(start, start, start);
    // False on arrival at the light end, true while the ink darkens. The value returned must go
    // back in with the next call, or the walk would not turn.
    bool up = false;
    // At the light end: a 300 ms rest, and the walk turns to darken.
    PulseStep step = pulseStep(480, ink, up, button, red);
    QCOMPARE(step.ink, ink);
    QVERIFY(step.bloodUp);
    QCOMPARE(step.interval, 300);
    up = step.bloodUp;
    for (int i = 1; i <= 9; ++i) {
        step = pulseStep(480, ink, up, button, red);
        QCOMPARE(step.interval, 100);
        // Subtracting packed colours works here because no channel drops below zero on the way, so
        // none borrows from its neighbour.
        QCOMPARE(step.ink, ink - rgb(5, 25, 25));
        ink = step.ink;
    }
    QCOMPARE(ink, darkest);
    step = pulseStep(480, ink, up, button, red);
    QCOMPARE(step.ink, darkest);
    QVERIFY(!step.bloodUp);
    QCOMPARE(step.interval, 300);
    up = step.bloodUp;
    for (int i = 1; i <= 9; ++i) {
        step = pulseStep(480, ink, up, button, red);
        QCOMPARE(step.interval, 100);
        ink = step.ink;
    }
    QCOMPARE(ink, darkest + 9 * rgb(5, 25, 25));
    QVERIFY(pulseStep(480, ink, up, button, red).bloodUp);  // the light end again
}

void TestScoringRules::pulseStopsAboveFiveHundred()
{
    // Even in the middle of a walk, 501 gives the button colour back at once; 500 still pulses.
    const PulseStep step = pulseStep(501, rgb(230, 130, 130), true, rgb(250, 250, 250), rgb(250, 30, 30));
    QVERIFY(step.stop);
    QCOMPARE(step.ink, rgb(250, 250, 250));
    QVERIFY(!pulseStep(500, rgb(230, 130, 130), true, rgb(250, 250, 250), rgb(250, 30, 30)).stop);
}

QTEST_GUILESS_MAIN(TestScoringRules)
#include "tst_scoring_rules.moc"

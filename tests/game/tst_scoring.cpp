/*
 * Plays short games on the game screen and checks what the end of a game does to the score.
 * Winning or losing sets the points and the target, tmrUp then lifts the points label, and when
 * that label hides tmrScore starts counting toward the target, with tmrBlood pulsing the score
 * label while the score is low. The tests mostly call the timer slots by hand, one call per tick,
 * so they depend on this order and not on real time.
 */
#include "support/play_table.h"

#include <QtTest>

using namespace qx;

// Scoring on the screen: the points label and its rise, the count into the score label, the
// floor at zero, the pulse of a low score, the infinite score.
class TestScoring : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void pointsLabelRisesThenTheScoreCounts();
    void countShowsEveryStep();
    void riseWaitsForTheEndOfGameSound();
    void deathFromAThousandLeavesZero();
    void writtenAnswerShowsTheBonus();
    void lowScorePulsesUntilAboveFiveHundred();
    void infiniteScoreStaysAThousand();
    void playWaitsForTheCount();
};

void TestScoring::pointsLabelRisesThenTheScoreCounts()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    FrmGame &g = t.g;
    // 3 letters, no strike: (900 - 60) / 1.
    QCOMPARE(t.s().gPoints, Number(840));
    QCOMPARE(gameControls(g).lblPoints->caption(), QStringLiteral("+840"));
    QCOMPARE(gameControls(g).lblPoints->ink(), rgb(30, 130, 30));
    QCOMPARE(gameControls(g).lblPoints->top(), 660);
    QVERIFY(!gameControls(g).lblPoints->isHidden());
    QVERIFY(gameControls(g).lblBonus->isHidden());
    QCOMPARE(t.s().gScoreTarget, Number(1840));
    // Sounds off: the rise waits half a second, then steps every 30, then 26 ms.
    QVERIFY(gameControls(g).tmrUp.isActive());
    QCOMPARE(gameControls(g).tmrUp.interval(), 500);
    // Sixteen ticks lift the label from 660 to 180. The seventeenth, after the loop, hides it,
    // stops tmrUp and starts tmrScore, so the count never runs while the points are still rising.
    for (int tick = 1; tick <= 16; ++tick) {
        g.tmrUp_Timer();
        QCOMPARE(gameControls(g).lblPoints->top(), 660 - 30 * tick);
        QCOMPARE(gameControls(g).tmrUp.interval(), 26);
    }
    QCOMPARE(gameControls(g).lblPoints->top(), 180);
    QVERIFY(!gameControls(g).tmrScore.isActive());
    g.tmrUp_Timer();
    QVERIFY(gameControls(g).lblPoints->isHidden());
    QVERIFY(!gameControls(g).tmrUp.isActive());
    QVERIFY(gameControls(g).tmrScore.isActive());
    t.finishCount();
    QCOMPARE(t.s().gScore, Number(1840));
    QCOMPARE(gameControls(g).lblScore->caption(), QStringLiteral("PUNTOS/ 1840"));
}

void TestScoring::countShowsEveryStep()
{
    PlayTable t(1, true);
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    FrmGame &g = t.g;
    for (int i = 0; i < 17; ++i)
        g.tmrUp_Timer();
    g.tmrScore_Timer();
    QCOMPARE(gameControls(g).lblScore->caption(), QStringLiteral("SCORE/ 1010"));
    QStringList shown;
    // The first tick, to 1010, was taken above, so the list begins at 1020. It gets 79 tens, 40
    // ones and the stopping tick: 120 entries.
    while (gameControls(g).tmrScore.isActive()) {
        g.tmrScore_Timer();
        shown << gameControls(g).lblScore->caption();
    }
    // 1000 to 1840: ten at a time to 1800, then one at a time; the last tick only stops.
    QCOMPARE(shown.size(), (1800 - 1010) / 10 + 40 + 1);
    // Entry 78 of 120 is the last step of ten: at 1790 the gap of 50 still allows one, at 1800 the
    // gap is 40 and the ones begin.
    QCOMPARE(shown.at(shown.size() - 42), QStringLiteral("SCORE/ 1800"));
    QCOMPARE(shown.last(), QStringLiteral("SCORE/ 1840"));
}

void TestScoring::riseWaitsForTheEndOfGameSound()
{
    PlayTable t;
    t.s().gSoundOn = true;
    t.start(QStringLiteral("SOL"));
    // Clears the start sound, so that the one pending after the win belongs to the end of the
    // game.
    t.playPendingSound();
    t.type(QStringLiteral("sol"));
    FrmGame &g = t.g;
    QCOMPARE(gameControls(g).tmrUp.interval(), 20);  // with sounds on, no half-second pause
    QVERIFY(gameControls(g).tmrSound.isActive());
    // A tick while the sound is pending leaves the label where it is; the first tick after the
    // sound moves it by the usual 30.
    g.tmrUp_Timer();
    QCOMPARE(gameControls(g).lblPoints->top(), 660);
    t.playPendingSound();
    QCOMPARE(t.soundsPlayed().last(), 5);
    g.tmrUp_Timer();
    QCOMPARE(gameControls(g).lblPoints->top(), 630);
}

void TestScoring::deathFromAThousandLeavesZero()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    // Six wrong letters with nothing found cost the full 1000, which takes the starting score of
    // 1000 to exactly 0.
    t.type(QStringLiteral("bcdefg"));
    QCOMPARE(t.s().gPoints, Number(-1000));
    QCOMPARE(gameControls(t.g).lblPoints->caption(), QStringLiteral("-1000"));
    QCOMPARE(gameControls(t.g).lblPoints->ink(), rgb(200, 30, 30));
    QCOMPARE(t.s().gScoreTarget, Number(0));
    t.finishCount();
    QCOMPARE(t.s().gScore, Number(0));
    QCOMPARE(gameControls(t.g).lblScore->caption(), QStringLiteral("SIN PUNTOS/ 0"));
}

void TestScoring::writtenAnswerShowsTheBonus()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    // As the answer entry does when the answer is right with under half revealed.
    t.s().gAnswerWritten = true;
    // State 3 is a victory. Both values must be set before eFinalStep works out the points: 900
    // with nothing revealed and no strike, and half as much again makes 1350.
    t.s().gState = 3;
    t.g.eFinalStep();
    QCOMPARE(gameControls(t.g).lblPoints->caption(), QStringLiteral("+1350"));
    QVERIFY(!gameControls(t.g).lblBonus->isHidden());
    QCOMPARE(gameControls(t.g).lblBonus->ink(), gameControls(t.g).lblPoints->ink());
    QCOMPARE(gameControls(t.g).lblBonus->caption(), QStringLiteral("BONO DEL 50% CONSEGUIDO"));
    t.g.tmrUp_Timer();
    QCOMPARE(gameControls(t.g).lblBonus->top(), gameControls(t.g).lblPoints->top());
}

void TestScoring::lowScorePulsesUntilAboveFiveHundred()
{
    PlayTable t;
    FrmGame &g = t.g;
    // A gap of 40 counts in ones, so the first twenty ticks keep the score at or below 500 and the
    // pulse alive. tmrScore is started by hand because no rise comes before it here.
    t.s().gScore = 480;
    t.s().gScoreTarget = 520;
    t.s().gState = 3;
    gameControls(g).tmrScore.start();
    g.tmrScore_Timer();
    QVERIFY(gameControls(g).tmrBlood.isActive());
    QCOMPARE(gameControls(g).lblScore->ink(), t.s().gColorButton);
    g.tmrBlood_Timer();  // the rest at the light end
    QCOMPARE(gameControls(g).tmrBlood.interval(), 300);
    g.tmrBlood_Timer();
    QCOMPARE(gameControls(g).lblScore->ink(), rgb(245, 225, 225));
    QCOMPARE(gameControls(g).tmrBlood.interval(), 100);
    // The counter switching the pulse on again does not hold it back.
    g.tmrScore_Timer();
    QCOMPARE(gameControls(g).tmrBlood.interval(), 100);
    t.finishCount();
    QCOMPARE(t.s().gScore, Number(520));
    g.tmrBlood_Timer();
    QCOMPARE(gameControls(g).lblScore->ink(), t.s().gColorButton);
    QVERIFY(!gameControls(g).tmrBlood.isActive());
}

void TestScoring::infiniteScoreStaysAThousand()
{
    PlayTable t;
    t.s().gInfiniteScore = true;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("bcdefg"));
    QVERIFY(!gameControls(t.g).lblPoints->isHidden());  // the points of the game still show
    t.finishCount();
    // Without the option this loss would have left 0, as in the death test above.
    QCOMPARE(t.s().gScore, Number(1000));
    QCOMPARE(gameControls(t.g).lblScore->caption(), QStringLiteral("PUNTOS INFINITOS"));
}

void TestScoring::playWaitsForTheCount()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    for (int i = 0; i < 17; ++i)
        t.g.tmrUp_Timer();
    QVERIFY(gameControls(t.g).tmrScore.isActive());
    // Pressed during the count, the button changes nothing: the game stays won and no topic screen
    // opens.
    t.g.ePlayButton();
    QCOMPARE(t.s().gState, Integer(3));
    QVERIFY(!t.app.program.isOpen(ScreenId::Word2));
    t.finishCount();
    t.g.ePlayButton();
    QCOMPARE(t.s().gState, Integer(0));  // reset, and the topic selection asks for the next
    QVERIFY(t.app.program.isOpen(ScreenId::Word2));
}

QTEST_MAIN(TestScoring)
#include "tst_scoring.moc"

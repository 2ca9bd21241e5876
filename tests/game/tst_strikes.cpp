/*
 * Plays games on the word MAMA and checks what each miss does to the window, from the first part
 * drawn to the reset. Missed keys raise gMistakes; the sixth sets gState to 2 and starts tmrDead,
 * whose slot puts on the death pose. eResetGame then restores the drawing pose and hides the
 * figure. One test compares the death pose as plain values, with no window.
 */
#include "game/figure.h"
#include "support/play_table.h"

#include <QtTest>

using namespace qx;

// Strikes and the figure: one part per strike with its sound, the death, the death pose and
// the reset for the next game.
class TestStrikes : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void eachStrikeDrawsItsPart_data();
    void eachStrikeDrawsItsPart();
    void strikeSounds();
    void sixthStrikeKills();
    void deathPoseMovesEveryPart();
    void deathPoseShowsTheWholeFigure();
    void nextGameStartsFromTheDrawingPose();
    void fullStrikeRowWritesNothing();
};

// Rows are cumulative: the first strike shows three widgets at once, each later one adds a single
// part. They stop at five because the sixth strike ends the game, which sixthStrikeKills covers.
void TestStrikes::eachStrikeDrawsItsPart_data()
{
    QTest::addColumn<int>("strikes");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("none") << 0 << QStringList();
    QTest::newRow("head") << 1 << QStringList{"shpPrt0", "shpPrt1", "lnNeck"};
    QTest::newRow("body") << 2 << QStringList{"shpPrt0", "shpPrt1", "lnNeck", "shpPrt2"};
    QTest::newRow("left arm") << 3 << QStringList{"shpPrt0", "shpPrt1", "lnNeck", "shpPrt2", "shpPrt3"};
    QTest::newRow("right arm") << 4 << QStringList{"shpPrt0", "shpPrt1", "lnNeck", "shpPrt2", "shpPrt3", "shpPrt4"};
    QTest::newRow("left leg") << 5
                              << QStringList{"shpPrt0", "shpPrt1", "lnNeck", "shpPrt2", "shpPrt3", "shpPrt4", "shpPrt5"};
}

void TestStrikes::eachStrikeDrawsItsPart()
{
    QFETCH(int, strikes);
    QFETCH(QStringList, shown);
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    // MAMA has none of B to F, so each key typed is a strike; with strikes at 3, left gives BCD.
    t.type(QStringLiteral("BCDEF").left(strikes));
    QCOMPARE(int(t.s().gMistakes), strikes);
    // Unused places read as underscores: two strikes give BC plus six underscores, cut to BC____.
    QCOMPARE(t.strikes(), (QStringLiteral("BCDEF").left(strikes) + QStringLiteral("______")).left(6));
    QStringList visible;
    // This order must match the shown lists, since the names are compared as one list. shpPrt6 is
    // included to prove that it stays hidden. isHidden tells whether the part itself was hidden,
    // even if its window is not on screen.
    for (QWidget *part : std::initializer_list<QWidget *>{gameControls(t.g).shpPrt0, gameControls(t.g).shpPrt1, gameControls(t.g).lnNeck, gameControls(t.g).shpPrt2,
                                                         gameControls(t.g).shpPrt3, gameControls(t.g).shpPrt4, gameControls(t.g).shpPrt5, gameControls(t.g).shpPrt6})
        if (!part->isHidden())
            visible << part->objectName();
    QCOMPARE(visible, shown);
    // The gallows never changes.
    for (QWidget *part : std::initializer_list<QWidget *>{gameControls(t.g).lnStick1, gameControls(t.g).lnStick2, gameControls(t.g).lnStick3, gameControls(t.g).lnRope,
                                                         gameControls(t.g).shpPrt7})
        QVERIFY(!part->isHidden());
}

void TestStrikes::strikeSounds()
{
    // Strikes 1-4 play sound 4, the fifth the warning 1, the sixth only the death sound 3.
    PlayTable t;
    t.s().gSoundOn = true;
    t.start(QStringLiteral("MAMA"));
    // Just one request is kept, so the start sound, the 2 expected below, must be played before a
    // key replaces it. The loop does the same after each key.
    t.playPendingSound();
    for (QChar c : QStringLiteral("BCDEFG")) {
        t.type(QString(c));
        t.playPendingSound();
    }
    QCOMPARE(t.soundsPlayed(), QList<int>({2, 4, 4, 4, 4, 1, 3}));
}

void TestStrikes::sixthStrikeKills()
{
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    // The M is found before the strikes so that the dead board has both found and missed letters.
    t.type(QStringLiteral("m"));
    t.type(QStringLiteral("bcdefg"));
    QCOMPARE(t.s().gState, Integer(2));
    QCOMPARE(t.s().gMistakes, Integer(6));
    QVERIFY(!gameControls(t.g).shpPrt6->isHidden());
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QStringLiteral("¡MUERTO!"));
    QCOMPARE(gameControls(t.g).lblBluebar[0]->backColor(), t.s().gColorRed);
    // The flash of an earlier strike may still be pending; its undo leaves the red alone.
    t.g.tmrColor_Timer();
    t.g.tmrSmooth_Timer();
    QCOMPARE(gameControls(t.g).lblBluebar[0]->backColor(), t.s().gColorRed);
    // Found letters keep their ink; the others show in red.
    QCOMPARE(t.board(), QStringLiteral("MAMA"));
    // Letter 1 is the found M, letter 2 the A that was never typed.
    QCOMPARE(gameControls(t.g).lblLetter[1]->ink(), t.s().gDesignColor);
    QCOMPARE(gameControls(t.g).lblLetter[2]->ink(), t.s().gColorRed);
    // The death pose is not on yet; it waits for this timer.
    QVERIFY(gameControls(t.g).tmrDead.isActive());
    QCOMPARE(gameControls(t.g).tmrDead.interval(), 100);
}

void TestStrikes::deathPoseMovesEveryPart()
{
    const FigurePose alive = drawingPose();
    const FigurePose dead = deathPose(alive);
    QCOMPARE(dead.blockTop, 3720);
    QCOMPARE(dead.neckY, 1500);
    QCOMPARE(dead.eyes, QStringLiteral("x x"));
    QCOMPARE(dead.eyesPoints, 14.0);
    QCOMPARE(dead.eyesTop, 1030);
    QCOMPARE(dead.headTop, 900);
    QCOMPARE(dead.bodyTop, 1500);
    // Arms and legs hang straight down from where they start (X1 1100, 1320, 1140, 1260).
    QVERIFY(dead.leftArm == (LimbLine{1620, 2580, 1080}));
    // For this arm and both legs the third number equals the X1 listed above; the left arm alone
    // differs, with 1080 against 1100.
    QVERIFY(dead.rightArm == (LimbLine{1620, 2580, 1320}));
    QVERIFY(dead.leftLeg == (LimbLine{2400, 3420, 1140}));
    QVERIFY(dead.rightLeg == (LimbLine{2400, 3420, 1260}));
}

void TestStrikes::deathPoseShowsTheWholeFigure()
{
    // A death with two strikes only (as by the clock): the pose shows every part.
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    t.type(QStringLiteral("bc"));
    // Two strikes do not kill, so the state is set by hand before eFinalStep runs the ending.
    t.s().gState = 2;
    t.g.eFinalStep();
    // Two strikes drew no arm, so if it shows below, the pose brought it.
    QVERIFY(gameControls(t.g).shpPrt3->isHidden());
    t.g.tmrDead_Timer();
    QVERIFY(!gameControls(t.g).tmrDead.isActive());
    for (QWidget *part : std::initializer_list<QWidget *>{gameControls(t.g).shpPrt0, gameControls(t.g).shpPrt1, gameControls(t.g).lnNeck, gameControls(t.g).shpPrt2,
                                                         gameControls(t.g).shpPrt3, gameControls(t.g).shpPrt4, gameControls(t.g).shpPrt5, gameControls(t.g).shpPrt6})
        QVERIFY2(!part->isHidden(), qPrintable(part->objectName()));
    QVERIFY(t.g.figurePose() == deathPose(drawingPose()));
    QCOMPARE(gameControls(t.g).shpPrt3->x1(), 1100);
    QCOMPARE(gameControls(t.g).shpPrt7->top(), 3720);
    QCOMPARE(gameControls(t.g).shpPrt0->caption(), QStringLiteral("x x"));
}

void TestStrikes::nextGameStartsFromTheDrawingPose()
{
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    t.type(QStringLiteral("bcdefg"));
    t.g.tmrDead_Timer();
    // Must be read before the reset, while the eyes still have their smaller dead size.
    const int deadEyesPixels = gameControls(t.g).shpPrt0->font().pixelSize();
    t.g.eResetGame();
    // The parts are hidden by now, yet must already be back in place, or the next strikes would
    // draw pieces of the dead figure.
    QVERIFY(t.g.figurePose() == drawingPose());
    QCOMPARE(gameControls(t.g).shpPrt0->caption(), QStringLiteral("- -"));
    QVERIFY(gameControls(t.g).shpPrt0->font().pixelSize() > deadEyesPixels);
    for (QWidget *part : std::initializer_list<QWidget *>{gameControls(t.g).shpPrt0, gameControls(t.g).shpPrt1, gameControls(t.g).lnNeck, gameControls(t.g).shpPrt2,
                                                         gameControls(t.g).shpPrt3, gameControls(t.g).shpPrt4, gameControls(t.g).shpPrt5, gameControls(t.g).shpPrt6})
        QVERIFY2(part->isHidden(), qPrintable(part->objectName()));
    QCOMPARE(t.strikes(), QStringLiteral("______"));
    QCOMPARE(t.s().gMistakes, Integer(0));
}

void TestStrikes::fullStrikeRowWritesNothing()
{
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    for (int i = 0; i < 6; ++i)
        gameControls(t.g).lblStrike[i]->setCaption(QStringLiteral("Q"));
    // The count disagrees with the full row on purpose: a write placed by the count would replace
    // the fourth Q, and counting the refused strike would leave 4.
    t.s().gMistakes = 3;
    t.g.ePutStrikes(QStringLiteral("Z"));
    QCOMPARE(t.strikes(), QStringLiteral("QQQQQQ"));
    QCOMPARE(t.s().gMistakes, Integer(3));
}

QTEST_MAIN(TestStrikes)
#include "tst_strikes.moc"

#include "game/clock.h"
#include "support/play_table.h"

#include <QAction>
#include <QtTest>

using namespace qx;

Q_DECLARE_METATYPE(qx::ClockTime)

// The game clock: the allowance of a phrase, the countdown that follows the time of day, the
// death at 0:00 and the points for the time left.
class TestClock : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void allowance_data();
    void allowance();
    void step_data();
    void step();

    void gameStartShowsTheAllowance_data();
    void gameStartShowsTheAllowance();
    void countdownMovesOncePerChangedSecond();
    void timeOutIsADeath_data();
    void timeOutIsADeath();
    void timeLeftEarnsPoints();
    void nextGameWithoutTheOptionHasNoClock();
    void hiddenLettersToggledDuringTheGameKeepTheClock();
    void runningOutBehindTheTourMessageEndsNothing();
    void runningOutClosesTheAnswerBox();
    void runningOutBehindTheLeaveQuestionKeepsTheEnd_data();
    void runningOutBehindTheLeaveQuestionKeepsTheEnd();
};

namespace {

// One sampler tick at a wall-clock time `second` seconds after noon.
void tickAt(PlayTable &t, int second)
{
    t.platform().time = QTime(12, 0, 0).addSecs(second);
    t.g.tmrTime_Timer();
}

// Lets `seconds` wall-clock seconds pass, each sampled several times as the 200 ms timer does.
void runClock(PlayTable &t, int seconds, int *now)
{
    for (int i = 0; i < seconds; ++i) {
        ++*now;
        for (int sample = 0; sample < 5; ++sample)
            tickAt(t, *now);
    }
}

}  // namespace

void TestClock::allowance_data()
{
    QTest::addColumn<int>("characters");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("shown");
    QTest::newRow("1") << 1 << false << "8:26";
    QTest::newRow("3") << 3 << false << "2:56";
    QTest::newRow("5") << 5 << false << "1:54";
    QTest::newRow("10") << 10 << false << "1:18";
    QTest::newRow("12, the shortest") << 12 << false << "1:15";
    QTest::newRow("15, the shortest") << 15 << false << "1:15";
    QTest::newRow("20") << 20 << false << "1:21";
    QTest::newRow("35") << 35 << false << "1:52";
    QTest::newRow("42, a full board") << 42 << false << "2:09";
    QTest::newRow("12 hidden") << 12 << true << "3:45";
    QTest::newRow("1 hidden") << 1 << true << "25:18";
    QTest::newRow("0 taken as 1") << 0 << false << "8:26";
}

void TestClock::allowance()
{
    QFETCH(int, characters);
    QFETCH(bool, hidden);
    QFETCH(QString, shown);
    QCOMPARE(clockText(clockTime(clockAllowance(characters, hidden))), shown);
}

void TestClock::step_data()
{
    QTest::addColumn<ClockTime>("from");
    QTest::addColumn<ClockTime>("to");
    QTest::newRow("within the minute") << ClockTime{1, 15} << ClockTime{1, 14};
    QTest::newRow("minute boundary") << ClockTime{1, 0} << ClockTime{0, 59};
    QTest::newRow("leading zero") << ClockTime{0, 10} << ClockTime{0, 9};
    QTest::newRow("last second") << ClockTime{0, 1} << ClockTime{0, 0};
    QTest::newRow("never below zero") << ClockTime{0, 0} << ClockTime{0, 0};
}

void TestClock::step()
{
    QFETCH(ClockTime, from);
    QFETCH(ClockTime, to);
    QCOMPARE(clockStep(from), to);
}

void TestClock::gameStartShowsTheAllowance_data()
{
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain") << false << "1:15";
    QTest::newRow("hidden letters") << true << "3:45";
}

void TestClock::gameStartShowsTheAllowance()
{
    QFETCH(bool, hidden);
    QFETCH(QString, shown);
    PlayTable t;
    t.s().gAgainstClock = true;
    t.s().gHiddenLetters = hidden;
    gameControls(t.g).mHide->setChecked(hidden);
    t.start(QStringLiteral("CASAS GRANDE"));  // 12 characters with the blank
    QCOMPARE(gameControls(t.g).lblTime->caption(), shown);
    QVERIFY(!gameControls(t.g).lblTime->isHidden());
    QVERIFY(gameControls(t.g).tmrTime.isActive());
    QCOMPARE(gameControls(t.g).tmrTime.interval(), 200);
}

void TestClock::countdownMovesOncePerChangedSecond()
{
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("CASAS GRANDE"));
    FrmGame &g = t.g;
    // The first sample is a new time for the hidden label: the first second can be short.
    tickAt(t, 0);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("1:14"));
    tickAt(t, 0);
    tickAt(t, 0);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("1:14"));
    tickAt(t, 1);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("1:13"));
    // Five seconds held by a sound come back as a single new time: one second off.
    tickAt(t, 6);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("1:12"));
    QCOMPARE(g.fClockMin, Integer(1));
    QCOMPARE(g.fClockSec, Integer(12));
    int now = 6;
    runClock(t, 13, &now);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("0:59"));
    QCOMPARE(t.s().gState, Integer(1));
}

void TestClock::timeOutIsADeath_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("status");
    QTest::newRow("Spanish") << false << QStringLiteral("¡MUERTO!");
    QTest::newRow("English") << true << QStringLiteral("DEAD!");
}

void TestClock::timeOutIsADeath()
{
    QFETCH(bool, english);
    QFETCH(QString, status);
    PlayTable t(1, english);
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("CASAS GRANDE"));
    FrmGame &g = t.g;
    tickAt(t, 0);  // 1:14
    int now = 0;
    runClock(t, 73, &now);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("0:01"));
    QCOMPARE(t.s().gState, Integer(1));
    runClock(t, 1, &now);
    QCOMPARE(t.s().gState, Integer(2));
    QCOMPARE(gameControls(g).lblStatus->caption(), status);
    QCOMPARE(gameControls(g).lblTime->caption(), QStringLiteral("0:00"));
    QVERIFY(gameControls(g).lblTime->isHidden());
    QVERIFY(!gameControls(g).tmrTime.isActive());
    QVERIFY(gameControls(g).tmrDead.isActive());  // the death pose follows, as after a sixth strike
    // A death on time costs as any death: nothing of the phrase was found.
    QCOMPARE(t.s().gPoints, Number(-1000));
    // A change of the hidden label after the end moves nothing.
    gameControls(g).lblClock->setCaption(QStringLiteral("later"));
    QCOMPARE(g.fClockSec, Integer(0));
    QCOMPARE(t.s().gState, Integer(2));
}

void TestClock::timeLeftEarnsPoints()
{
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));  // 2:56 on the clock
    int now = 0;
    tickAt(t, now);
    runClock(t, 143, &now);
    QCOMPARE(gameControls(t.g).lblTime->caption(), QStringLiteral("0:32"));
    t.type(QStringLiteral("sol"));
    QCOMPARE(t.s().gState, Integer(3));
    // 840 for three letters without a strike, and half the 32 seconds left.
    QCOMPARE(t.s().gPoints, Number(856));
    QVERIFY(!gameControls(t.g).tmrTime.isActive());
}

void TestClock::nextGameWithoutTheOptionHasNoClock()
{
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));
    tickAt(t, 0);
    t.g.eResetGame();
    t.s().gAgainstClock = false;
    t.start(QStringLiteral("SOL"));
    QVERIFY(gameControls(t.g).lblTime->isHidden());
    QVERIFY(!gameControls(t.g).tmrTime.isActive());
    QCOMPARE(t.g.fClockMin, Integer(0));
    QCOMPARE(t.g.fClockSec, Integer(0));
    t.type(QStringLiteral("sol"));
    QCOMPARE(t.s().gPoints, Number(840));  // no time bonus
}

void TestClock::hiddenLettersToggledDuringTheGameKeepTheClock()
{
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("CASAS GRANDE"));
    tickAt(t, 0);
    t.g.mHide_Click();
    QVERIFY(gameControls(t.g).mHide->isChecked());
    QCOMPARE(gameControls(t.g).lblTime->caption(), QStringLiteral("1:14"));
    tickAt(t, 1);
    QCOMPARE(gameControls(t.g).lblTime->caption(), QStringLiteral("1:13"));
}

void TestClock::runningOutBehindTheTourMessageEndsNothing()
{
    // Two topics, the tour from topic 0: the second game's victory completes the tour, and its
    // message stays open while the clock's whole allowance passes behind it.
    PlayTable t(2, true);
    t.s().gAgainstClock = true;
    t.g.eDoWay(2);
    t.g.ePlayButton();
    t.type(t.s().gPhrase);
    t.finishCount();
    QCOMPARE(int(t.s().gTopicIndex), 1);
    QVERIFY(t.platform().messageTexts().isEmpty());

    t.g.ePlayButton();
    QCOMPARE(t.s().gState, Integer(1));
    const Integer gamesBefore = t.s().gGamesPlayed;
    const Number scoreBefore = t.s().gScore;
    int now = 0;
    tickAt(t, now);
    int messagesSeen = 0;
    t.platform().whileMessageOpen = [&] {
        ++messagesSeen;
        runClock(t, 600, &now);  // far past 0:00
    };
    t.type(t.s().gPhrase);

    QCOMPARE(messagesSeen, 1);
    QCOMPARE(t.platform().messageTexts(), QStringList{QStringLiteral("You've completed the tour!")});
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QStringLiteral("VICTORY!"));
    QCOMPARE(t.s().gGamesPlayed, Integer(gamesBefore + 1));
    QCOMPARE(int(t.s().gTopicIndex), 0);  // one step of the tour, back to its start
    QVERIFY(!gameControls(t.g).tmrTime.isActive());
    QVERIFY(!gameControls(t.g).tmrDead.isActive());  // no death pose
    // One score: the victory's points (840 for three letters plus half the 2:55 left).
    QCOMPARE(t.s().gPoints, Number(840 + 175 / 2));
    QCOMPARE(gameControls(t.g).lblPoints->caption(), QStringLiteral("+927"));
    t.finishCount();
    QCOMPARE(t.s().gScore, scoreBefore + 927);
    QCOMPARE(t.platform().messageTexts().size(), 1);
}

void TestClock::runningOutClosesTheAnswerBox()
{
    // The player is typing the right answer when the time runs out: the box closes with the
    // death, and what was typed in it is not judged.
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));
    int now = 0;
    tickAt(t, now);
    t.platform().whileInputOpen = [&] { runClock(t, 600, &now); };
    t.platform().inputAnswers.enqueue(QStringLiteral("sol"));
    t.type(QStringLiteral("!"));
    QCOMPARE(t.platform().inputPrompts.size(), 1);
    QCOMPARE(t.platform().closedQuestions, 1);
    QCOMPARE(t.s().gState, Integer(2));
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QStringLiteral("¡MUERTO!"));
    QVERIFY(!t.s().gAnswerWritten);
    QCOMPARE(int(t.s().gGamesPlayed), 1);
}

void TestClock::runningOutBehindTheLeaveQuestionKeepsTheEnd_data()
{
    QTest::addColumn<bool>("back");  // F2 (back to the menu) or the play button
    QTest::newRow("play button") << false;
    QTest::newRow("back to the menu") << true;
}

void TestClock::runningOutBehindTheLeaveQuestionKeepsTheEnd()
{
    QFETCH(bool, back);
    PlayTable t;
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));
    const QString phrase = t.s().gPhrase;
    int now = 0;
    tickAt(t, now);
    // The player asks to leave; while the question is open the time runs out, and then the
    // answer is Yes.
    t.platform().whileMessageOpen = [&] { runClock(t, 600, &now); };
    t.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    if (back)
        t.g.mBack_Click();
    else
        t.g.ePlayButton();
    QCOMPARE(t.platform().messages.size(), 1);
    QCOMPARE(t.platform().closedQuestions, 1);  // the question closed with the game's end
    // The ended game stays on the screen: no new game, the screen not closed.
    QCOMPARE(t.s().gState, Integer(2));
    QCOMPARE(t.s().gPhrase, phrase);
    QVERIFY(t.app.program.isOpen(ScreenId::Game));
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QStringLiteral("¡MUERTO!"));
    // And its points reach the score.
    t.finishCount();
    QCOMPARE(t.s().gScore, Number(0));
    QVERIFY(!gameControls(t.g).tmrScore.isActive());
}

QTEST_MAIN(TestClock)
#include "tst_clock.moc"

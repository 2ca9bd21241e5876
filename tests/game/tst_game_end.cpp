/*
 * Plays whole games on a PlayTable and checks what their end leaves in the shared state, on the
 * controls and in the fake platform's lists of messages and opened URLs. Typed letters bring a
 * game to state 3 (won) or state 2 (lost), and finishCount() then follows before the play button
 * is pressed again. The tour tests repeat that round, because the completion message depends on
 * how many games have passed since the tour's first topic.
 */
#include "game/game_end.h"
#include "support/play_table.h"

#include <QAction>
#include <QtTest>

using namespace qx;

// The end of a game: result colours and texts, the revealed phrase, the lookup button, the
// games counter, the tour's next topic and its completion message.
class TestGameEnd : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void tourPosition_data();
    void tourPosition();
    void victoryClosesTheGame();
    void tourOverFourTopicsFromTopicTwo();
    void tourOfOneTopicCompletesEveryGame();
    void classicModeCountsNoGameAndTakesNoTourStep();
};

void TestGameEnd::tourPosition_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("text");
    // count is the highest topic index, so the total shown is count + 1. The position counts from
    // the tour's start and wraps: index 0 with start 2 and count 3 is (0 - 2 + 4) % 4 + 1 = 3,
    // hence "Tour 3/4" in the next row.
    QTest::newRow("start") << 2 << 2 << 3 << true << "Tour 1/4";
    QTest::newRow("wrapped") << 0 << 2 << 3 << true << "Tour 3/4";
    QTest::newRow("last before start") << 1 << 2 << 3 << true << "Tour 4/4";
    QTest::newRow("Spanish") << 2 << 0 << 9 << false << "Turista 3 de 10";
    QTest::newRow("single topic") << 0 << 0 << 0 << false << "Turista 1 de 1";
}

void TestGameEnd::tourPosition()
{
    QFETCH(int, index);
    QFETCH(int, start);
    QFETCH(int, count);
    QFETCH(bool, english);
    QFETCH(QString, text);
    QCOMPARE(qx::tourPosition(index, start, count, english), text);
}

void TestGameEnd::victoryClosesTheGame()
{
    PlayTable t;
    t.s().gAgainstClock = false;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    FrmGame &g = t.g;
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(gameControls(g).lblStatus->caption(), QStringLiteral("¡VICTORIA!"));
    QCOMPARE(gameControls(g).lblBluebar[1]->backColor(), t.s().gColorGreen);
    QCOMPARE(t.s().gGamesPlayed, Integer(1));
    QVERIFY(!gameControls(g).lblFinder[0]->isHidden());
    QVERIFY(!gameControls(g).lblFinder[1]->isHidden());
    QVERIFY(!gameControls(g).shpFinder->isHidden());
    QVERIFY(gameControls(g).lblCont->isHidden());
    QVERIFY(gameControls(g).lblTime->isHidden());
    QVERIFY(!gameControls(g).mWrite->isEnabled());
    QVERIFY(!gameControls(g).tmrDead.isActive());
    QCOMPARE(g.fSoundNo, Integer(5));
    // "?" now asks for the lookup of the phrase.
    t.type(QStringLiteral("?"));
    QCOMPARE(t.platform().openedUrls.size(), 1);
}

void TestGameEnd::tourOverFourTopicsFromTopicTwo()
{
    PlayTable t(4, true);
    t.s().gTopicIndex = 2;
    t.s().gInfiniteScore = true;  // the points do not matter here
    t.g.eDoWay(2);  // the tour chosen at topic 2
    // The tour begins at the topic current when it was chosen, runs past the last index 3 back to
    // 0 and ends just before its start. The title's position follows the game number, not the
    // topic index.
    const int expectedTopics[] = {2, 3, 0, 1};
    for (int game = 0; game < 4; ++game) {
        t.g.ePlayButton();
        QCOMPARE(t.s().gState, Integer(1));
        QCOMPARE(int(t.s().gTopicIndex), expectedTopics[game]);
        QVERIFY2(t.g.windowTitle().endsWith(QStringLiteral(" [Tour %1/4]").arg(game + 1)), qPrintable(t.g.windowTitle()));
        // Checked before the phrase is typed in each round, the fourth included, so the completion
        // message can come only from the end of the last game.
        QVERIFY(t.platform().messageTexts().isEmpty());
        t.type(t.s().gPhrase);
        QCOMPARE(t.s().gState, Integer(3));
        t.finishCount();
    }
    QCOMPARE(int(t.s().gTopicIndex), 2);
    QCOMPARE(t.platform().messageTexts(), QStringList{QStringLiteral("You've completed the tour!")});
    QCOMPARE(t.s().gGamesPlayed, Integer(4));
    QCOMPARE(t.platform().messages.first().kind, Platform::Message::Information);
}

void TestGameEnd::tourOfOneTopicCompletesEveryGame()
{
    PlayTable t(1);
    // With a single topic each game is both the first and the last of its tour, so two games give
    // two messages.
    t.s().gSelection = 2;
    t.s().gInfiniteScore = true;
    for (int game = 0; game < 2; ++game) {
        t.g.ePlayButton();
        // Six wrong letters end the game in state 2, so none of them may occur in the topic's
        // phrase.
        t.type(QStringLiteral("defghi"));  // a death moves the tour on too
        QCOMPARE(t.s().gState, Integer(2));
        t.finishCount();
    }
    QCOMPARE(t.platform().messageTexts(),
             QStringList({QStringLiteral("¡Completaste el viaje!"), QStringLiteral("¡Completaste el viaje!")}));
}

void TestGameEnd::classicModeCountsNoGameAndTakesNoTourStep()
{
    PlayTable t(4);
    t.s().gClassicMode = true;
    t.s().gSelection = 2;
    // Index 1 of four topics has a next topic, so a tour step taken by mistake would show as a
    // changed index.
    t.s().gTopicIndex = 1;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(t.s().gGamesPlayed, Integer(0));
    QCOMPARE(int(t.s().gTopicIndex), 1);
    QVERIFY(t.platform().messageTexts().isEmpty());
    // No points label; the score is held at 1000 and shown as infinite.
    QVERIFY(gameControls(t.g).lblPoints->isHidden());
    QVERIFY(gameControls(t.g).lblBonus->isHidden());
    t.finishCount();
    QCOMPARE(t.s().gScore, Number(1000));
    QCOMPARE(gameControls(t.g).lblScore->caption(), QStringLiteral("PUNTOS INFINITOS"));
}

QTEST_MAIN(TestGameEnd)
#include "tst_game_end.moc"

#include "support/play_table.h"

#include <QtTest>

using namespace qx;

// The shared table of rounds played on the real game screen, by its keyboard, its answer box
// and its clock: the board drawn, the strikes written, the state and the points must be the
// round model's own (tests/core/tst_round.cpp plays the same table on the model alone).
class TestRoundTable : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void tablePlaysOnTheGameScreen_data() { addRoundTable(); }
    void tablePlaysOnTheGameScreen();
};

void TestRoundTable::tablePlaysOnTheGameScreen()
{
    QFETCH(RoundMoves, round);
    QFETCH(QString, board);
    QFETCH(QString, strikes);
    QFETCH(int, state);
    QFETCH(int, points);
    PlayTable t;
    t.s().gFirstLetter = round.firstLetter;
    t.s().gAgainstClock = round.againstClock;
    t.start(round.phrase);
    for (const QString &move : round.moves)
        t.play(move);
    QCOMPARE(t.board(), board);
    QCOMPARE(t.strikes(), strikes);
    QCOMPARE(int(t.s().gState), state);
    QCOMPARE(int(t.s().gState == 1 ? 0 : t.s().gPoints), points);
    // The screen shows what its round holds.
    QCOMPARE(int(t.g.round().state()), state);
    QCOMPARE(drawnBoard(t.g.round()), board);
}

QTEST_MAIN(TestRoundTable)
#include "tst_round_table.moc"

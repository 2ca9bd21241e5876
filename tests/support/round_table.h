#pragma once

// One table of rounds played move by move, with what each must end on: the board as drawn,
// the strikes, the state and the points. The same table is played by the round model alone,
// by the game screen, and by a host and a player across the loopback, so that all three can
// be held to one answer. Header-only, Foundation only.

#include "core/round.h"

#include <QString>
#include <QStringList>
#include <QtTest>

namespace qx {

// A move: a key ("S"), a written answer ("=SOL Y LUNA"), or the clock running out ("@").
struct RoundMoves {
    QString phrase;        // as a phrase screen hands it over (capitals)
    bool firstLetter = false;
    bool againstClock = false;
    QStringList moves;
};

inline bool isAnswerMove(const QString &move) { return move.startsWith(u'='); }
inline bool isClockOutMove(const QString &move) { return move == QStringLiteral("@"); }

// The board as a player sees it: a letter slot shows its letter once found ("." until then),
// every other slot a blank; an ended round shows its whole phrase. Trailing blanks cut.
inline QString drawnBoard(const Round &round)
{
    const bool over = round.state() == Round::Won || round.state() == Round::Lost;
    QString drawn;
    for (int i = 0; i < round.slotCount(); ++i) {
        if (!round.isLetter(i))
            drawn += u' ';
        else if (over)
            drawn += round.shown().at(i);
        else
            drawn += round.isFound(i) ? round.board().at(i) : u'.';
    }
    return drawn.trimmed();
}

// The rows, each with its moves and the board, strikes ("_" for an empty place of six), state
// and points it must end on.
inline void addRoundTable()
{
    QTest::addColumn<RoundMoves>("round");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("strikes");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("points");
    const auto row = [](const char *name, RoundMoves r, const char *board, const char *strikes, int state,
                        int points) {
        QTest::newRow(name) << r << QString::fromUtf8(board) << QString::fromUtf8(strikes) << state << points;
    };
    const auto keys = [](const char *moves) { return QString::fromUtf8(moves).split(u' ', Qt::SkipEmptyParts); };
    row("every letter found", {"SOL", false, false, keys("S O L")}, "SOL", "______", 3, 840);
    row("a miss halves the points", {"SOL", false, false, keys("Q S O L")}, "SOL", "Q_____", 3, 420);
    row("repeats cost nothing", {"SOL", false, false, keys("S S Q Q")}, "S..", "Q_____", 1, 0);
    row("six misses hang", {"SOL", false, false, keys("A B C D E F")}, "SOL", "ABCDEF", 2, -1000);
    row("a key that is no key", {"SOL", false, false, {"-", "·"}}, "...", "______", 1, 0);
    row("a plain key finds an accent", {"CAMIÓN", false, false, keys("O")}, "....Ó.", "______", 1, 0);
    row("the answer written right", {"SOL Y LUNA", false, false, {"S", "=SOL Y LUNA"}}, "SOL Y LUNA", "______", 3,
        1320);
    row("the answer written wrong", {"SOL", false, false, {"=LUNA"}}, "SOL", "______", 2, -1000);
    row("a blank answer changes nothing", {"SOL", false, false, {"S", "="}}, "S..", "______", 1, 0);
    row("the help letter", {"CASA", true, false, keys("A S")}, "CASA", "______", 3, 615);
    row("the clock runs out", {"SOL", false, true, {"S", "@"}}, "SOL", "______", 2, -667);
}

inline QString strikeRow(const QString &strikes)
{
    return strikes.leftJustified(6, u'_');
}

}  // namespace qx

Q_DECLARE_METATYPE(qx::RoundMoves)

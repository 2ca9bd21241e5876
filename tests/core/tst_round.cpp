/*
 * Plays rounds on the Round model with no screen, and checks board, strikes, state, points and
 * signals. startRound and play translate the shared table's moves into judgeKey, judgeAnswer and
 * tick; the other tests call the model directly and count its signals with QSignalSpy. A round is
 * begun with start() before anything is judged, and the clock is set after that. Once a round has
 * ended, its result stands until the next start().
 */
#include "core/net_round.h"
#include "core/round.h"
#include "core/text_utils.h"
#include "support/round_table.h"

#include <QSignalSpy>
#include <QtTest>

using namespace qx;

// The round model alone: the shared table of rounds, and what only the model can be asked
// (what each key revealed, what it tells its observers, an end decided outside it).
class TestRound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows come from the shared table, so the names fetched in the test below must match the
    // columns that addRoundTable adds.
    void tablePlaysOnTheModel_data() { addRoundTable(); }
    void tablePlaysOnTheModel();
    void verdictOfEachKey_data();
    void verdictOfEachKey();
    void endsOnceAndThenJudgesNothing();
    void helpRefusals_data();
    void helpRefusals();
    void endFromOutsideKeepsAnEndedRound();
    void clockWithoutAllowanceNeverKills();
};

namespace {

// What a phrase screen and the game's start do with a phrase, without a screen.
void startRound(Round &round, const RoundMoves &r)
{
    const RoundPhrase prepared = prepareRoundPhrase(r.phrase, QString());
    round.start(prepared.board, prepared.board, prepared.compare);
    // The allowance is worked out from the length of the phrase as the table gives it, not from
    // the prepared board.
    if (r.againstClock)
        round.startClock(clockAllowance(int(r.phrase.size()), false));
    // The free letter goes through judgeKey like a typed one, with true to tell them apart. If the
    // model refuses to choose a letter, the round starts without one.
    if (r.firstLetter) {
        const HelpChoice help = round.helpChoice();
        if (help.refusal == HelpChoice::None)
            round.judgeKey(help.letter, true);
    }
}

void play(Round &round, const QString &move)
{
    // An answer move carries a marker as its first character, which mid(1) takes off. A clock-out
    // move ticks until the round leaves Playing; the cap of 3600 ends the loop even if no clock is
    // running. Anything else is passed on whole as a key.
    if (isAnswerMove(move))
        round.judgeAnswer(move.mid(1));
    else if (isClockOutMove(move))
        for (int second = 0; second < 3600 && round.state() == Round::Playing; ++second)
            round.tick();
    else
        round.judgeKey(move);
}

}  // namespace

void TestRound::tablePlaysOnTheModel()
{
    QFETCH(RoundMoves, round);
    QFETCH(QString, board);
    QFETCH(QString, strikes);
    QFETCH(int, state);
    QFETCH(int, points);
    Round model;
    startRound(model, round);
    for (const QString &move : round.moves)
        play(model, move);
    QCOMPARE(drawnBoard(model), board);
    QCOMPARE(strikeRow(model.strikes()), strikes);
    QCOMPARE(int(model.state()), state);
    QCOMPARE(int(model.points(false)), points);
}

void TestRound::verdictOfEachKey_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<int>>("verdicts");  // KeyVerdict of each key
    QTest::addColumn<QList<int>>("revealed");  // slots the last key revealed
    using V = KeyVerdict;
    // Á folds to A, so one key opens slots 0, 2 and 4 of ÁBACA.
    QTest::newRow("a found letter reveals every slot that folds to it")
        << "ÁBACA" << QStringList{"A"} << QList<int>{int(V::Found)} << QList<int>{0, 2, 4};
    // The revealed slots belong to the last key alone: the repeat must clear the list that the
    // first A filled. Case makes no difference to what counts as a repeat.
    QTest::newRow("found again is a repeat revealing nothing")
        << "ÁBACA" << QStringList{"A", "a"} << QList<int>{int(V::Found), int(V::Repeat)} << QList<int>{};
    QTest::newRow("a strike, then the same strike repeated")
        << "SOL" << QStringList{"Q", "Q"} << QList<int>{int(V::Strike), int(V::Repeat)} << QList<int>{};
    // Ñ is a letter of its own and does not fold like an accented vowel: N is a strike, and Ñ then
    // opens slot 1.
    QTest::newRow("Ñ is not N") << "AÑO" << QStringList{"N", "Ñ"} << QList<int>{int(V::Strike), int(V::Found)}
                                << QList<int>{1};
    QTest::newRow("a mark, a blank and two letters are no key")
        << "GIRA-SOL" << QStringList{"-", " ", "GI"}
        << QList<int>{int(V::NotGuessable), int(V::NotGuessable), int(V::NotGuessable)} << QList<int>{};
    // The blank takes slot 5, which puts the two sixes in slots 6 and 7.
    QTest::newRow("a digit is a letter") << "ROUTE 66" << QStringList{"6"} << QList<int>{int(V::Found)}
                                         << QList<int>{6, 7};
}

void TestRound::verdictOfEachKey()
{
    QFETCH(QString, phrase);
    QFETCH(QStringList, keys);
    QFETCH(QList<int>, verdicts);
    QFETCH(QList<int>, revealed);
    Round round;
    round.start(phrase, phrase, phrase);
    QList<int> got;
    for (const QString &key : keys)
        got << int(round.judgeKey(key));
    QCOMPARE(got, verdicts);
    QCOMPARE(round.lastRevealed(), revealed);
}

void TestRound::endsOnceAndThenJudgesNothing()
{
    Round round;
    round.start(QStringLiteral("SOL"), QStringLiteral("SOL"), QStringLiteral("SOL"));
    // Both spies are attached after start(), so whatever it may emit is left out of the counts.
    QSignalSpy ended(&round, &Round::ended);
    QSignalSpy judged(&round, &Round::keyJudged);
    for (const QString &key : QStringList{"S", "O", "L"})
        round.judgeKey(key);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), int(Round::Won));
    // After the end neither a key, an answer nor the clock moves the round.
    QCOMPARE(round.judgeKey(QStringLiteral("Q")), KeyVerdict::Over);
    QCOMPARE(round.judgeAnswer(QStringLiteral("LUNA")), AnswerVerdict::None);
    round.tick();
    QCOMPARE(ended.size(), 1);
    // Three keys were judged before the end. The late Q gets the verdict Over but no signal, and
    // adds no strike.
    QCOMPARE(judged.size(), 3);
    QCOMPARE(round.state(), Round::Won);
    QCOMPARE(round.strikes(), QString());
}

void TestRound::helpRefusals_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("letter");
    // In CASAS the letters A and S occur twice, which leaves C as the one to offer.
    QTest::newRow("first unique letter in reading order") << "CASAS" << int(HelpChoice::None) << "C";
    // Á and A count as the same letter, so R is the first that occurs once.
    QTest::newRow("an accent repeats its plain letter") << "ÁRA" << int(HelpChoice::None) << "R";
    // Both letters are unique, yet the length alone refuses help; a refusal comes with an empty
    // letter.
    QTest::newRow("too short") << "SO" << int(HelpChoice::TooShort) << "";
    QTest::newRow("every letter repeats") << "ANA ANA" << int(HelpChoice::AllRepeat) << "";
}

void TestRound::helpRefusals()
{
    QFETCH(QString, phrase);
    QFETCH(int, refusal);
    QFETCH(QString, letter);
    Round round;
    // A separate copy is handed to eFoldAccents, so the phrase passed as the first two arguments
    // keeps its accents whatever happens to the copy.
    QString folded = phrase;
    round.start(phrase, phrase, eFoldAccents(folded));
    const HelpChoice help = round.helpChoice();
    QCOMPARE(int(help.refusal), refusal);
    QCOMPARE(help.letter, letter);
}

// end() acts on a round still being played: after a win it changes nothing. The same call after a
// fresh start() does lose, at -1000 points, which also shows that start() clears the earlier
// result.
void TestRound::endFromOutsideKeepsAnEndedRound()
{
    Round round;
    round.start(QStringLiteral("SOL"), QStringLiteral("SOL"), QStringLiteral("SOL"));
    round.judgeAnswer(QStringLiteral("SOL"));
    round.end(Round::Lost);
    QCOMPARE(round.state(), Round::Won);
    round.start(QStringLiteral("SOL"), QStringLiteral("SOL"), QStringLiteral("SOL"));
    round.end(Round::Lost);
    QCOMPARE(round.state(), Round::Lost);
    QCOMPARE(round.points(false), Long(-1000));
}

void TestRound::clockWithoutAllowanceNeverKills()
{
    Round round;
    round.start(QStringLiteral("SOL"), QStringLiteral("SOL"), QStringLiteral("SOL"));
    // No clock was started, so a tick must not be taken for time running out.
    round.tick();
    QCOMPARE(round.state(), Round::Playing);
    QSignalSpy clock(&round, &Round::clockChanged);
    round.startClock(2);
    round.tick();
    QCOMPARE(round.state(), Round::Playing);
    round.tick();
    QCOMPARE(round.state(), Round::Lost);
    // startClock(2) and the two ticks give one signal apiece; the last carries 0, the value at
    // which the round is lost.
    QCOMPARE(clock.size(), 3);
    QCOMPARE(clock.last().at(0).toInt(), 0);
}

QTEST_MAIN(TestRound)
#include "tst_round.moc"

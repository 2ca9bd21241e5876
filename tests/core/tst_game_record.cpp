/*
 * Pins down what is derived from finished games: streaks and strike counts, the report in Spanish
 * and English, and the CSV form of a game. The figures are compared with values worked out by
 * hand. The CSV tests turn a FinishedGame into fields or lines and back through gameFromCsvFields
 * and ask for an equal game, then spoil one field at a time and ask for a refusal.
 */
#include "core/game_record.h"
#include "core/stats_report.h"

#include <QtTest>

using namespace qx;

// QTest::addColumn and QFETCH store test data by metatype, so the list type must be known to Qt.
Q_DECLARE_METATYPE(QVector<qx::GameResult>)

// The figures as functions of the games in order, the report's words, and the CSV of the
// history: written, read back, the same games.
class TestGameRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void streaks_data();
    void streaks();
    void distributionCountsWinsOnly();
    void reportInBothLanguages();
    void modeWords_data();
    void modeWords();
    void csvRoundTrip_data();
    void csvRoundTrip();
    void csvRefusesWhatItDidNotWrite_data();
    void csvRefusesWhatItDidNotWrite();
};

namespace {

// Turns "WWLW" into Won, Won, Lost, Won, oldest game first. A letter other than W, L or C gives
// Abandoned, and an empty string gives an empty list.
QVector<GameResult> results(const char *sequence)
{
    // W won, L lost, C the clock, A abandoned.
    QVector<GameResult> list;
    for (const char *c = sequence; *c; ++c)
        list << (*c == 'W' ? GameResult::Won : *c == 'L' ? GameResult::Lost : *c == 'C' ? GameResult::TimedOut
                                                                                       : GameResult::Abandoned);
    return list;
}

FinishedGame game(GameResult result, int strikes)
{
    FinishedGame g;
    g.result = result;
    g.strikes = strikes;
    return g;
}

}  // namespace

void TestGameRecord::streaks_data()
{
    QTest::addColumn<QVector<GameResult>>("games");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("best");
    QTest::newRow("none") << results("") << 0 << 0;
    QTest::newRow("one win") << results("W") << 1 << 1;
    QTest::newRow("won-won-lost-won") << results("WWLW") << 1 << 2;
    QTest::newRow("ends on the best") << results("WLWWW") << 3 << 3;
    QTest::newRow("ends on a loss") << results("WWWL") << 0 << 3;
    QTest::newRow("the clock ends a run") << results("WWCWW") << 2 << 2;
    // Three wins set the best at 3, the abandoned game takes the run back to 0 and the last win
    // makes it 1.
    QTest::newRow("a game left ends a run") << results("WWWAW") << 1 << 3;
    QTest::newRow("no win") << results("LCAL") << 0 << 0;
}

void TestGameRecord::streaks()
{
    QFETCH(QVector<GameResult>, games);
    QFETCH(int, current);
    QFETCH(int, best);
    const Streaks s = streaksOf(games);
    QCOMPARE(s.current, current);
    QCOMPARE(s.best, best);
}

void TestGameRecord::distributionCountsWinsOnly()
{
    // Slot n counts the wins with n strikes, from 0 to 5; here the wins have 0, 2, 2 and 5.
    // Counting the timed-out game would make slot 2 three, and the lost game's 6 strikes have no
    // slot at all.
    const QVector<FinishedGame> games{game(GameResult::Won, 0), game(GameResult::Won, 2), game(GameResult::Won, 2),
                                      game(GameResult::Lost, 6), game(GameResult::TimedOut, 2),
                                      game(GameResult::Abandoned, 1), game(GameResult::Won, 5)};
    QCOMPARE(strikeDistribution(games), (StrikeDistribution{1, 0, 2, 0, 0, 1}));
}

void TestGameRecord::reportInBothLanguages()
{
    // The summary is filled by hand, so it need not agree with the topic table: 1466 comes from
    // bestScore, 466 from the ANIMALES row. 2 wins of 3 are 66.7 %, printed as 67, and the empty
    // topic name prints as (SIN TEMA).
    StatsSummary s;
    s.games = 3;
    s.wins = 2;
    s.streaks = {1, 2};
    s.bestScore = 1466;
    s.distribution = {1, 1, 0, 0, 0, 0};
    s.lastWinStrikes = 1;
    const QVector<TopicFigures> topics{{QStringLiteral("ANIMALES"), 2, 2, 466}, {QString(), 1, 0, 0}};
    QCOMPARE(statsReport(s, topics, false),
             QStringLiteral("Partidas: 3\nVictorias: 2\nVictorias en %: 67\nRacha actual: 1\nMejor racha: 2\n"
                            "Mejor puntuación: 1466\n"
                            "Victorias con 0 errores: 1; con 1: 1; con 2: 0; con 3: 0; con 4: 0; con 5: 0 "
                            "(la última partida, con 1).\n\n"
                            "Tema        Partidas Victorias   Mejor\n"
                            "ANIMALES           2         2     466\n"
                            "(SIN TEMA)         1         0       0\n"));
    // With no games the percentage must come out as 0, without dividing by the zero games, and the
    // best score as a dash.
    QCOMPARE(summaryLines(StatsSummary{}, true),
             (QStringList{"Games: 0", "Wins: 0", "Win %: 0", "Current streak: 0", "Best streak: 0", "Best score: -"}));
    // The report ends in a line break, so section -1 is empty and section -2 is its last line of
    // text.
    QCOMPARE(statsReport(StatsSummary{}, {}, true).section(u'\n', -2, -2), QStringLiteral("No game recorded yet."));
}

void TestGameRecord::modeWords_data()
{
    QTest::addColumn<bool>("classic");
    QTest::addColumn<bool>("network");
    QTest::addColumn<QString>("word");
    QTest::newRow("arcade") << false << false << "arcade";
    QTest::newRow("classic") << true << false << "classic";
    // A round across computers is played as classic, and told apart.
    QTest::newRow("network") << true << true << "network";
}

void TestGameRecord::modeWords()
{
    QFETCH(bool, classic);
    QFETCH(bool, network);
    QFETCH(QString, word);
    FinishedGame game;
    game.when = QDateTime(QDate(2027, 1, 3), QTime(19, 0), Qt::UTC);
    game.classic = classic;
    game.network = network;
    QCOMPARE(modeCode(game), word);
    const QStringList fields = csvFields(game);
    QCOMPARE(fields[2], word);
    FinishedGame back;
    // One word must restore both flags: "network" has to bring back classic as true too, or the
    // comparison below fails.
    QVERIFY(gameFromCsvFields(fields, &back));
    QCOMPARE(back, game);
}

void TestGameRecord::csvRoundTrip_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("plain") << "ANIMALES [ESPAÑOL]" << "EL ÑANDÚ";
    QTest::newRow("comma and quotes") << "A, \"B\"" << "ROCK, PAPER";
    QTest::newRow("line breaks") << "ONE\r\nTWO" << "LF\nALONE";
    QTest::newRow("formula-like") << "=HYPERLINK(\"x\")" << "-1+2";
    // An apostrophe that the text itself begins with has to come back as part of the text,
    // whatever is done to keep a formula from running.
    QTest::newRow("apostrophes") << "'=A" << "'";
    QTest::newRow("empty topic") << "" << "SOL";
}

void TestGameRecord::csvRoundTrip()
{
    QFETCH(QString, topic);
    QFETCH(QString, phrase);
    FinishedGame a;
    a.when = QDateTime(QDate(2026, 12, 19), QTime(3, 15, 7), Qt::UTC);
    a.english = true;
    a.topic = topic;
    a.phrase = phrase;
    a.result = GameResult::TimedOut;
    a.strikes = 2;
    a.points = -584;
    a.score = 416;
    a.seconds = 75;
    a.clock = a.hiddenLetters = true;
    FinishedGame b = a;
    b.classic = true;
    b.english = false;
    b.result = GameResult::Won;
    b.score = -1;
    b.hard = b.infinite = b.firstLetter = true;

    const QString text = csvLine(csvHeader()) + csvLine(csvFields(a)) + csvLine(csvFields(b));
    // Still three rows when a topic holds CR LF or a phrase LF: a break inside a field must not
    // end the row.
    const QVector<QStringList> rows = parseCsv(text);
    QCOMPARE(rows.size(), 3);
    // What a spreadsheet would run never begins a text field.
    for (int i = 1; i < 3; ++i) {
        // Fields 3 and 4 are the topic and the phrase; number fields are left out, as a's points
        // of -584 begin with a minus. contains() is true for an empty string, hence the isEmpty()
        // alternative for the empty topic.
        for (int field : {3, 4})
            QVERIFY2(!QStringLiteral("=+-@").contains(rows[i][field].left(1)) || rows[i][field].isEmpty(),
                     qPrintable(rows[i][field]));
    }
    QCOMPARE(rows[0], csvHeader());
    FinishedGame back;
    QVERIFY(gameFromCsvFields(rows[1], &back));
    QCOMPARE(back, a);
    QVERIFY(gameFromCsvFields(rows[2], &back));
    QCOMPARE(back, b);
}

void TestGameRecord::csvRefusesWhatItDidNotWrite_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("value");
    QTest::newRow("date") << 0 << "yesterday";
    QTest::newRow("language") << 1 << "fr";
    QTest::newRow("mode") << 2 << "arcadia";
    QTest::newRow("result") << 5 << "draw";
    QTest::newRow("strikes") << 6 << "two";
    QTest::newRow("score") << 8 << "x";
    QTest::newRow("flag") << 10 << "yes";
}

void TestGameRecord::csvRefusesWhatItDidNotWrite()
{
    QFETCH(int, field);
    QFETCH(QString, value);
    FinishedGame g;
    g.when = QDateTime::currentDateTimeUtc();
    QStringList fields = csvFields(g);
    FinishedGame back;
    // The untouched fields must pass first, so that the refusal below is due to the one value
    // replaced.
    QVERIFY(gameFromCsvFields(fields, &back));
    fields[field] = value;
    QVERIFY(!gameFromCsvFields(fields, &back));
    // Without its first field the list is one short and each value sits a place too early.
    QVERIFY(!gameFromCsvFields(fields.mid(1), &back));
}

QTEST_APPLESS_MAIN(TestGameRecord)
#include "tst_game_record.moc"

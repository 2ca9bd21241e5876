/*
 * Feeds hand-built player records to resultsCsv and compares the lines it returns with literal
 * text, first the numbers of a whole table and then the quoting of one name at a time.
 */
#include "net/net_results.h"

#include <QtTest>

using namespace qx;

// The round table as CSV: what a spreadsheet opens, with no player's name run as a formula.
class TestNetResults : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void csvRowsAndTotals();
    void namesNeverRunAsFormulas_data();
    void namesNeverRunAsFormulas();
};

void TestNetResults::csvRowsAndTotals()
{
    PlayerRecord ana;
    ana.name = QStringLiteral("Ana");
    ana.results = {{RoundState::Won, 12300, 5, 5}, {RoundState::Lost, 40000, 2, 7}, {RoundState::Won, 1000, 7, 7}};
    PlayerRecord late;
    late.name = QStringLiteral("Luis");
    late.results = {{RoundState::Playing, 0, 0, 0}};
    // Three lines come back for two players, as the header is the first.
    const QStringList csv = resultsCsv({ana, late}, 3, false);
    QCOMPARE(csv.size(), 3);
    QCOMPARE(csv[0], QStringLiteral("\"Jugador\",\"Ronda 1\",\"Ronda 2\",\"Ronda 3\",\"Ganadas\",\"Segundos\""));
    // Only won rounds add to the seconds: 12300 and 1000 ms give 13.3, while the 40000 ms of the
    // lost round stay out.
    QCOMPARE(csv[1], QStringLiteral("\"Ana\",\"ganó 12.3 s\",\"perdió 2/7\",\"ganó 1.0 s\",\"2\",\"13.3\""));
    // A player who joined late has no cell for the rounds before.
    QCOMPARE(csv[2], QStringLiteral("\"Luis\",\"-\",\"-\",\"-\",\"0\",\"0.0\""));
    // The columns follow the round count passed in, here 1, although this player holds three
    // results.
    QCOMPARE(resultsCsv({ana}, 1, true)[0], QStringLiteral("\"Player\",\"Round 1\",\"Won\",\"Seconds\""));
}

void TestNetResults::namesNeverRunAsFormulas_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::newRow("minus") << QStringLiteral("-2+3") << QStringLiteral("\"'-2+3\"");
    QTest::newRow("equals") << QStringLiteral("=SUM(A1)") << QStringLiteral("\"'=SUM(A1)\"");
    QTest::newRow("quote doubled") << QStringLiteral("a\"b") << QStringLiteral("\"a\"\"b\"");
    QTest::newRow("plain") << QStringLiteral("Eva") << QStringLiteral("\"Eva\"");
}

void TestNetResults::namesNeverRunAsFormulas()
{
    QFETCH(QString, name);
    QFETCH(QString, field);
    PlayerRecord p;
    p.name = name;
    // With no rounds the name is followed directly by the totals; the comma shows that the field
    // ends there.
    QVERIFY(resultsCsv({p}, 0, false)[1].startsWith(field + u','));
}

QTEST_GUILESS_MAIN(TestNetResults)
#include "tst_net_results.moc"

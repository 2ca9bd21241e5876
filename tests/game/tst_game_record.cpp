/*
 * Plays whole games on the game screen and reads back what the statistics store kept of them. A
 * test sets options in the shared state, starts a phrase, types letters, moves the fake platform's
 * clock by hand, and then fetches the stored games through recorded(). Since the clock is set and
 * not awaited, durations compare as exact seconds. The last two tests look for the statistics file
 * instead: it must not exist while no game has ended.
 */
#include "records/stats_keeper.h"
#include "support/play_table.h"
#include "support/started_program.h"

#include <QFileInfo>
#include <QtTest>

using namespace qx;

// Each game the screen ends, or leaves while in play, reaches the record in the player's
// folder (a real SQLite file) with everything it was played with.
class TestGameRecord : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Runs after each test function and each data row. Unloaded screens wait for a deferred
    // delete, and no event loop runs between tests to carry it out, so they would outlive their
    // test.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void arcadeGamesWithEveryField_data();
    void arcadeGamesWithEveryField();
    void classicGameWithEveryField();
    void deathByTheClock();
    void abandonedGames_data();
    void abandonedGames();
    void nothingRecordedBeforeAGameEnds();
    void startUpOpensNoRecord();
};

namespace {

// Gives an empty list when there is no store. Callers compare the size first, and a failed
// QCOMPARE returns from the test, so games[0] is not reached on an empty list.
QVector<FinishedGame> recorded(Program &program)
{
    QVector<FinishedGame> games;
    StatsStore *store = program.records().store();
    if (store)
        store->forEachGame([&games](const FinishedGame &g) {
            games << g;
            return true;
        });
    return games;
}

}  // namespace

void TestGameRecord::arcadeGamesWithEveryField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("options");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("strikes");
    // In SOL, x and y are misses and s, o, l finish the word, hence two strikes; of a to f none
    // occurs, hence six.
    QTest::newRow("won, two strikes") << "xsyol" << false << int(GameResult::Won) << 2;
    QTest::newRow("won, every option") << "sol" << true << int(GameResult::Won) << 0;
    QTest::newRow("lost by six strikes") << "abcdef" << false << int(GameResult::Lost) << 6;
}

void TestGameRecord::arcadeGamesWithEveryField()
{
    QFETCH(QString, typed);
    QFETCH(bool, options);
    QFETCH(int, result);
    QFETCH(int, strikes);
    PlayTable t(1, true);
    t.s().gHardScore = t.s().gHiddenLetters = options;
    t.platform().time = QTime(23, 59, 50);  // across midnight: 15 seconds all the same
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);  // room for a record kept in whole seconds
    t.start(QStringLiteral("SOL"));
    t.platform().time = QTime(0, 0, 5);
    t.type(typed);
    const QVector<FinishedGame> games = recorded(t.app.program);
    QCOMPARE(games.size(), 1);
    const FinishedGame &g = games[0];
    QVERIFY(g.when >= before && g.when <= QDateTime::currentDateTimeUtc());
    QVERIFY(g.english);
    QVERIFY(!g.classic);
    QCOMPARE(g.topic, QStringLiteral("PRUEBA"));
    QCOMPARE(g.phrase, QStringLiteral("SOL"));
    QCOMPARE(int(g.result), result);
    QCOMPARE(g.strikes, strikes);
    QCOMPARE(g.points, int(t.s().gPoints));
    // A zero would let the comparison above pass even if no points had been counted at all.
    QVERIFY(g.points != 0);
    QCOMPARE(g.score, int(t.s().gScoreTarget));
    QCOMPARE(g.seconds, 15);
    QCOMPARE(g.hard, options);
    QCOMPARE(g.hiddenLetters, options);
    QVERIFY(!g.infinite && !g.clock && !g.firstLetter);
    // Reported once: the next game's reset adds nothing for an ended game.
    t.finishCount();
    t.g.ePlayButton();
    QCOMPARE(recorded(t.app.program).size(), 1);
}

void TestGameRecord::classicGameWithEveryField()
{
    ArcadeProgram app(plainTopics(1));
    app.state().gClassicMode = true;
    app.state().gFirstLetter = app.state().gInfiniteScore = true;
    FrmGame &g = app.openGame();
    app.state().gPhrase = QStringLiteral("ÑANDÚ AZUL");
    app.state().gTopicName = QString();
    ePreparePhrase(app.state(), app.platform);
    g.ePlayNewGame();
    // The start time is not set here: 60 seconds up to 12:01:00 rest on the fake clock starting at
    // 12:00:00.
    app.platform.time = QTime(12, 1, 0);
    // Six keys clear nine letters: N also finds Ñ, and U also finds Ú, without a strike, while the
    // stored phrase keeps its accents. Qt's codes for A to Z equal the characters' own, so the
    // cast is enough.
    for (const char *key : {"N", "A", "D", "U", "Z", "L"})
        QTest::keyClick(&g, Qt::Key(key[0]));
    QCOMPARE(int(app.state().gState), 3);
    const QVector<FinishedGame> games = recorded(app.program);
    QCOMPARE(games.size(), 1);
    QVERIFY(!games[0].english);
    QVERIFY(games[0].classic);
    QCOMPARE(games[0].topic, QString());
    QCOMPARE(games[0].phrase, QStringLiteral("ÑANDÚ AZUL"));
    QCOMPARE(games[0].result, GameResult::Won);
    QCOMPARE(games[0].strikes, 0);
    QCOMPARE(games[0].points, 0);  // classic mode wins and loses no points
    QCOMPARE(games[0].score, -1);
    QCOMPARE(games[0].seconds, 60);
    QVERIFY(games[0].firstLetter && games[0].infinite);
}

void TestGameRecord::deathByTheClock()
{
    PlayTable t;
    t.s().gAgainstClock = true;
    t.platform().time = QTime(12, 0, 0);
    t.start(QStringLiteral("SOL"));  // 2:56 on the clock
    t.type(QStringLiteral("x"));
    // 2:56 is 176 seconds, so the bound of 180 leaves room for the death and still ends the loop
    // if the clock never kills. The slot is called by hand once per fake second.
    for (int second = 0; second <= 180 && t.s().gState == 1; ++second) {
        t.platform().time = QTime(12, 0, 0).addSecs(second);
        t.g.tmrTime_Timer();
    }
    QCOMPARE(int(t.s().gState), 2);
    const QVector<FinishedGame> games = recorded(t.app.program);
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].result, GameResult::TimedOut);
    QCOMPARE(games[0].strikes, 1);
    QCOMPARE(games[0].points, -1000);
    QCOMPARE(games[0].seconds, QTime(12, 0, 0).secsTo(t.platform().time));
    QVERIFY(games[0].seconds >= 175);
    QVERIFY(games[0].clock);
}

void TestGameRecord::abandonedGames_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the next game") << "play";
    QTest::newRow("back to the menu") << "menu";
    QTest::newRow("a restart") << "reboot";
}

void TestGameRecord::abandonedGames()
{
    QFETCH(QString, how);
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    // One strike and one found letter leave the game in play, with few enough strikes that leaving
    // asks a question.
    t.type(QStringLiteral("xo"));
    t.platform().time = QTime(12, 0, 30);
    // Queued first, because the question is asked and answered inside the call below.
    t.platform().questionAnswers.enqueue(Platform::Answer::Yes);
    if (how == QLatin1String("play"))
        t.g.ePlayButton();
    else if (how == QLatin1String("menu"))
        t.g.mBack_Click();
    else
        t.g.mReboot_Click();
    const QVector<FinishedGame> games = recorded(t.app.program);
    QCOMPARE(games.size(), 1);
    QCOMPARE(games[0].result, GameResult::Abandoned);
    QCOMPARE(games[0].strikes, 1);
    QCOMPARE(games[0].points, 0);
    QCOMPARE(games[0].seconds, 30);
}

void TestGameRecord::nothingRecordedBeforeAGameEnds()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("s"));
    // A No keeps the game: nothing is reported, and no file is made for it.
    t.platform().questionAnswers.enqueue(Platform::Answer::No);
    t.g.ePlayButton();
    QVERIFY(!QFileInfo::exists(t.app.folder.file(kStatsFile)));
}

void TestGameRecord::startUpOpensNoRecord()
{
    StartedProgram p;
    // \xf1 is ñ in Latin-1; the escape stops before the o, which is no hexadecimal digit.
    p.folder.write(QStringLiteral("Temas/a.txt"), "Cosas [espa\xf1ol]\r\nsol\r\nsal\r\n");
    QVERIFY(p.openGame());
    QVERIFY(!QFileInfo::exists(p.folder.file(kStatsFile)));
}

QTEST_MAIN(TestGameRecord)
#include "tst_game_record.moc"

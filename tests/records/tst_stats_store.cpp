/*
 * Puts the SQLite statistics store through its paces in temporary folders, directly, through
 * StatsKeeper and through the CSV writer. Slots ending in _data supply the rows that Qt Test feeds
 * to the slot of the same name. The usual path is to record sample games, then compare what a
 * store, a second connection or the raw file gives back. Where a StatsKeeper meets trouble, the
 * messages gathered by FakePlatform show what the player was told, and file bytes or folder
 * listings show that nothing else was touched.
 */
#include "core/stats_report.h"
#include "records/stats_command.h"
#include "records/stats_keeper.h"
#include "records/stats_store.h"
#include "stats_fixture.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qx;

// The store on a real SQLite file in a temporary folder: what it keeps, the figures it reads
// back, and what it does with files it cannot use.
class TestStatsStore : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void keepsEveryField();
    void figuresOfGameSequences_data();
    void figuresOfGameSequences();
    void topicTable();
    void csvOfTheRecordReadsBackTheSameGames();
    void twoStoresOnOneFileKeepBoth();
    void clearingKeepsACopy();
    void badFileIsSaidOnceAndKept_data();
    void badFileIsSaidOnceAndKept();
    void readOnlyFolderKeepsTheFileAndPlaysOn();
    void somethingElseUnderTheNameIsLeftAlone_data();
    void somethingElseUnderTheNameIsLeftAlone();
    void nothingIsOpenedBeforeItIsUsed();
    void fullDiskLosesOnlyTheGameBeingWritten();
};

namespace {

// The callback answers true each time, and the callers count on getting back the full record in
// the order it was written.
QVector<FinishedGame> allGames(const StatsStore &store)
{
    QVector<FinishedGame> games;
    store.forEachGame([&games](const FinishedGame &g) {
        games << g;
        return true;
    });
    return games;
}

void writeStore(const QString &path, int count)
{
    // A failed QVERIFY marks the test as failed but returns only from this helper, so the calling
    // test goes on.
    QVERIFY(recordSampleGames(path, count));
}

// A valid SQLite file that is not ours as it stands.
void writeForeignDatabase(const QString &path, const QString &statement)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        // The query is a temporary, gone at the end of this statement, so none is still active
        // when the database closes.
        QVERIFY(QSqlQuery(db).exec(statement));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
}

}  // namespace

void TestStatsStore::keepsEveryField()
{
    ProgramFolder folder;
    StatsStore store(folder.file(kStatsFile));
    QCOMPARE(store.open(), StatsStore::Problem::None);
    // The two games set different flags: english, clock, hiddenLetters and hard here, classic,
    // infinite and firstLetter in the other. A flag stored in the place of one from the other
    // group makes the comparison fail.
    FinishedGame a = sampleGame(GameResult::TimedOut, 3, QStringLiteral("COSAS [ESPAÑOL]"), -584, 416);
    a.english = true;
    a.clock = a.hiddenLetters = a.hard = true;
    FinishedGame b = sampleGame(GameResult::Won, 0, QString(), 0, -1);
    b.classic = true;
    b.infinite = b.firstLetter = true;
    b.when = QDateTime();  // stamped by the store
    // A second of slack allows for a stored time coarser than the clock: a game recorded at 5.7
    // seconds and kept as 5.0 is still later than 4.7.
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    QCOMPARE(store.record(a), StatsStore::Problem::None);
    QCOMPARE(store.record(b), StatsStore::Problem::None);
    const QVector<FinishedGame> games = allGames(store);
    QCOMPARE(games.size(), 2);
    QCOMPARE(games[0], a);
    QVERIFY(games[1].when >= before && games[1].when <= QDateTime::currentDateTimeUtc());
    // The stamp cannot be known beforehand, so it is copied from the game read back, once its
    // range is checked, and the comparison then covers the other fields.
    b.when = games[1].when;
    QCOMPARE(games[1], b);

    // A separate connection reads the file's own settings while the store is still open. Both are
    // visible to it because SQLite keeps the user version and the WAL mode in the file, not in the
    // connection.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    db.setDatabaseName(store.path());
    QVERIFY(db.open());
    QSqlQuery q(db);
    QVERIFY(q.exec(QStringLiteral("PRAGMA user_version")) && q.next());
    QCOMPARE(q.value(0).toInt(), StatsStore::kSchemaVersion);
    QVERIFY(q.exec(QStringLiteral("PRAGMA journal_mode")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("wal"));
    // No block ends these variables here, so the query is cleared and the handle replaced by an
    // empty one before the connection name is removed.
    q.clear();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestStatsStore::figuresOfGameSequences_data()
{
    // A code is a result letter followed by the number of strikes, so W2 is a game won with two
    // strikes.
    QTest::addColumn<QStringList>("codes");
    QTest::addColumn<int>("lastWinStrikes");
    QTest::newRow("won-won-lost-won") << QStringList{"W0", "W2", "L6", "W1"} << 1;
    // The last win counts only if it is also the newest game: W3, W3, W5, C2 gives -1 and not 5.
    QTest::newRow("ends on a loss") << QStringList{"W3", "W3", "W5", "C2"} << -1;
    QTest::newRow("a game left ends the run") << QStringList{"W0", "A1", "W4", "W4"} << 4;
    QTest::newRow("no game") << QStringList{} << -1;
    QTest::newRow("no win") << QStringList{"L6", "C0", "A0"} << -1;
}

void TestStatsStore::figuresOfGameSequences()
{
    QFETCH(QStringList, codes);
    QFETCH(int, lastWinStrikes);
    ProgramFolder folder;
    StatsStore store(folder.file(kStatsFile));
    QCOMPARE(store.open(), StatsStore::Problem::None);
    const QVector<FinishedGame> games = gamesOf(codes);
    // The expected streaks and distribution are worked out in memory from the same games, so the
    // figures from the file are held to those of streaksOf and strikeDistribution.
    QVector<GameResult> results;
    int wins = 0;
    for (const FinishedGame &g : games) {
        QCOMPARE(store.record(g), StatsStore::Problem::None);
        results << g.result;
        wins += g.result == GameResult::Won;
    }
    // The row without games expects zero games, which alone would not tell an empty record from a
    // failed read, so the problem is checked too.
    StatsStore::Problem problem = StatsStore::Problem::None;
    const StatsSummary s = store.summary(&problem);
    QCOMPARE(problem, StatsStore::Problem::None);
    QCOMPARE(s.games, int(games.size()));
    QCOMPARE(s.wins, wins);
    QCOMPARE(s.streaks.current, streaksOf(results).current);
    QCOMPARE(s.streaks.best, streaksOf(results).best);
    QCOMPARE(s.distribution, strikeDistribution(games));
    QCOMPARE(s.lastWinStrikes, lastWinStrikes);
}

void TestStatsStore::topicTable()
{
    ProgramFolder folder;
    StatsStore store(folder.file(kStatsFile));
    QCOMPARE(store.open(), StatsStore::Problem::None);
    // After joining, indexes 0 and 1 are COSAS, 2 to 4 have the default topic (ANIMALES below) and
    // 5 has an empty one. The counts 2, 3 and 1 make the expected order differ from the order of
    // recording.
    QVector<FinishedGame> games = gamesOf({"W1", "L6"}, QStringLiteral("COSAS")) + gamesOf({"W0", "W3", "A0"})
        + gamesOf({"C2"}, QString());
    games[2].score = 1600;
    games[3].score = 1900;
    for (const FinishedGame &g : games)
        QCOMPARE(store.record(g), StatsStore::Problem::None);
    const QVector<TopicFigures> topics = store.topics();
    QCOMPARE(topics.size(), 3);
    // The most played first.
    QCOMPARE(topics[0].topic, QStringLiteral("ANIMALES"));
    QCOMPARE(topics[0].games, 3);
    QCOMPARE(topics[0].wins, 2);
    // A topic's best is not taken from score: two games of this topic were given scores of 1600
    // and 1900, yet 600 is expected. The 1900 appears only as the bestScore of the whole summary.
    QCOMPARE(topics[0].best, 600);
    QCOMPARE(topics[1].topic, QStringLiteral("COSAS"));
    QCOMPARE(topics[1].best, 500);
    // Games without a topic form a row of their own instead of being dropped.
    QCOMPARE(topics[2].topic, QString());
    QCOMPARE(topics[2].wins, 0);
    QCOMPARE(topics[2].best, 0);
    QCOMPARE(store.summary().bestScore, 1900);
}

void TestStatsStore::csvOfTheRecordReadsBackTheSameGames()
{
    ProgramFolder folder;
    QVector<FinishedGame> games = gamesOf({"W1", "L6", "C2", "A0"});
    // The comma and the quotes need CSV quoting, and a spreadsheet would take the leading equals
    // sign for a formula. Whatever the writer does about them has to be undone on reading.
    games[0].topic = QStringLiteral("=SUM(A1), \"COSAS\"");
    // A line break inside a field: a reader that split the text at line breaks would find one row
    // too many.
    games[1].phrase = QStringLiteral("UNA\nDOS");
    games[2].english = games[2].classic = games[2].clock = true;
    games[3].score = 2450;
    {
        // The block closes this store first, since writeStatsCsv is given the path and not an open
        // store.
        StatsStore store(folder.file(kStatsFile));
        QCOMPARE(store.open(), StatsStore::Problem::None);
        for (const FinishedGame &g : games)
            QCOMPARE(store.record(g), StatsStore::Problem::None);
    }
    int written = 0;
    QVERIFY(writeStatsCsv(folder.file(kStatsFile), folder.file(QStringLiteral("games.csv")), &written));
    QCOMPARE(written, 4);
    const QVector<QStringList> rows = parseCsv(QString::fromUtf8(folder.read(QStringLiteral("games.csv"))));
    // The header is a row here but is not counted in written, hence 5 against 4.
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], csvHeader());
    for (int i = 0; i < 4; ++i) {
        FinishedGame back;
        QVERIFY(gameFromCsvFields(rows[i + 1], &back));
        QCOMPARE(back, games[i]);
    }
    // A file that cannot be written leaves no CSV and says so.
    QVERIFY(!writeStatsCsv(folder.file(kStatsFile), folder.file(QStringLiteral("missing/games.csv")), nullptr));
}

void TestStatsStore::twoStoresOnOneFileKeepBoth()
{
    ProgramFolder folder;
    StatsStore first(folder.file(kStatsFile)), second(folder.file(kStatsFile));
    QCOMPARE(first.open(), StatsStore::Problem::None);
    QCOMPARE(second.open(), StatsStore::Problem::None);
    // Even turns go to the second store and odd ones to the first, ten games each. A streak kept
    // by each store apart would stop at 10.
    for (int i = 0; i < 20; ++i) {
        QCOMPARE((i % 2 ? first : second).record(sampleGame(GameResult::Won, 1)), StatsStore::Problem::None);
    }
    QCOMPARE(first.summary().games, 20);
    // The streak runs across both: each game continues the one written before it.
    QCOMPARE(second.summary().streaks.best, 20);
}

void TestStatsStore::clearingKeepsACopy()
{
    ProgramFolder folder;
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    for (const FinishedGame &g : gamesOf({"W1", "W2", "L6"}))
        keeper.record(g);
    QString copy;
    QVERIFY(keeper.clearStatistics(&copy));
    QCOMPARE(keeper.store()->summary().games, 0);
    // Only the start of the name is fixed, so the rest is not compared.
    QVERIFY2(copy.startsWith(folder.file(QStringLiteral("QX-Stats.cleared-"))), qPrintable(copy));
    // The copy is opened as a store in its own right, which shows that it is a complete record and
    // not just leftover bytes.
    StatsStore old(copy);
    QCOMPARE(old.openToRead(), StatsStore::Problem::None);
    QCOMPARE(old.summary().games, 3);
    // The same keeper goes on recording after the clearing, without being built again.
    keeper.record(sampleGame(GameResult::Won, 0));
    QCOMPARE(keeper.store()->summary().streaks.current, 1);
    QVERIFY(platform.messages.isEmpty());
}

void TestStatsStore::badFileIsSaidOnceAndKept_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("english");
    // The text to look for is in the language chosen by english. The next column is the word put
    // into the name of the file when it is moved aside.
    QTest::addColumn<QString>("said");
    QTest::addColumn<QString>("keptAs");
    QTest::newRow("corrupt") << "corrupt" << false << "está dañado" << "damaged";
    QTest::newRow("truncated") << "truncated" << true << "it is damaged" << "damaged";
    QTest::newRow("zero-length") << "empty" << false << "está dañado" << "damaged";
    QTest::newRow("someone else's") << "foreign" << false << "está dañado" << "damaged";
    // Healthy files the game cannot write now stay where they are (keptAs empty), for the
    // newer game or for when the file can be written again.
    QTest::newRow("newer schema") << "newer" << true << "it is from a newer version of the game" << "";
    QTest::newRow("read-only file") << "read-only" << false << "no se puede escribir" << "";
}

void TestStatsStore::badFileIsSaidOnceAndKept()
{
    QFETCH(QString, kind);
    QFETCH(bool, english);
    QFETCH(QString, said);
    QFETCH(QString, keptAs);
    ProgramFolder folder;
    const QString path = folder.file(kStatsFile);
    if (kind == QLatin1String("corrupt")) {
        // The noise is the same in every run. It begins with the bytes 0 and 138, so it cannot
        // pass for the text header of an SQLite file.
        QByteArray noise(9000, '\0');
        for (int i = 0; i < noise.size(); ++i)
            noise[i] = char((i * 7919) % 251);
        folder.write(kStatsFile, noise);
    } else if (kind == QLatin1String("truncated")) {
        // Enough games to fill many pages: cutting the file in half leaves its header whole and
        // removes later pages, so the damage does not show at the start.
        writeStore(path, 3000);
        QFile file(path);
        QVERIFY(file.resize(file.size() / 2));
    } else if (kind == QLatin1String("empty")) {
        folder.write(kStatsFile, QByteArray());
    } else if (kind == QLatin1String("newer")) {
        writeStore(path, 2);
        // This number has to stay above kSchemaVersion, or the file would no longer count as
        // newer.
        writeForeignDatabase(path, QStringLiteral("PRAGMA user_version = 2"));
    } else if (kind == QLatin1String("foreign")) {
        writeForeignDatabase(path, QStringLiteral("CREATE TABLE accounts (id INTEGER)"));
    } else {
        writeStore(path, 2);
        if (geteuid() == 0)
            QSKIP("root writes into a read-only file; the read-only folder case covers root");
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
    }
    const QByteArray before = folder.read(kStatsFile);

    FakePlatform platform;
    SharedState state = folder.state();
    state.gEnglish = english;
    StatsKeeper keeper(folder.path(), platform, state);
    // Two games, so that a message repeated for each one would be noticed.
    keeper.record(sampleGame(GameResult::Won, 1));
    keeper.record(sampleGame(GameResult::Lost, 6));

    QCOMPARE(platform.messages.size(), 1);
    QVERIFY2(platform.messages[0].text.contains(said), qPrintable(platform.messages[0].text));
    if (keptAs.isEmpty()) {
        // The pattern also matches names such as QX-Stats.sqlite-wal, so this rules out leftover
        // journal files as well as copies moved aside.
        QCOMPARE(QDir(folder.path()).entryList({QStringLiteral("QX-Stats.*-*")}, QDir::Files), QStringList());
        QCOMPARE(folder.read(kStatsFile), before);
        QVERIFY(!keeper.store());
        return;
    }
    const QStringList aside =
        QDir(folder.path()).entryList({QStringLiteral("QX-Stats.%1-*.sqlite").arg(keptAs)}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QVERIFY(platform.messages[0].text.contains(aside[0]));
    QCOMPARE(folder.read(aside[0]), before);
    // A new record took its place and keeps the games from then on.
    QCOMPARE(keeper.store()->summary().games, 2);
}

void TestStatsStore::readOnlyFolderKeepsTheFileAndPlaysOn()
{
    ProgramFolder folder;
    writeStore(folder.file(kStatsFile), 2);
    const QByteArray before = folder.read(kStatsFile);
    const QByteArray path = QFile::encodeName(folder.path());
    bool mounted = false;
    if (geteuid() == 0) {
        // Root writes anywhere: the folder becomes a read-only file system holding the file.
        mounted = ::mount("tmpfs", path.constData(), "tmpfs", 0, "size=256k,mode=0755") == 0;
        if (!mounted)
            QSKIP("the folder cannot be made read-only here");
        // The mount hides what the folder held, so the file is written again while the new file
        // system still accepts it. Only then is it remounted read-only.
        folder.write(kStatsFile, before);
        QVERIFY(::mount("tmpfs", path.constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0);
    } else {
        // Without write permission on the folder no file can be created in it, journals included,
        // although the file's own permissions are unchanged.
        QVERIFY(::chmod(path.constData(), 0555) == 0);
    }
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    keeper.record(sampleGame(GameResult::Won, 1));
    keeper.record(sampleGame(GameResult::Won, 1));
    // Results are gathered first and compared only after the folder is restored: a failed
    // comparison returns at once and would leave it mounted or read-only. MNT_DETACH works even
    // while something in the folder is still open.
    const QByteArray after = folder.read(kStatsFile);
    const QStringList files = QDir(folder.path()).entryList(QDir::Files);
    if (mounted)
        ::umount2(path.constData(), MNT_DETACH);
    else
        ::chmod(path.constData(), 0755);
    QCOMPARE(platform.messages.size(), 1);
    QVERIFY2(platform.messages[0].text.contains(QStringLiteral("no se registrarán")), qPrintable(platform.messages[0].text));
    QCOMPARE(after, before);
    // No journal or copy was left beside the record.
    QCOMPARE(files, QStringList{kStatsFile});
}

void TestStatsStore::somethingElseUnderTheNameIsLeftAlone_data()
{
    QTest::addColumn<bool>("link");
    QTest::addColumn<QString>("said");
    QTest::newRow("a folder") << false << "no se puede abrir";
    QTest::newRow("a link to nothing") << true << "es un enlace a un archivo que no existe";
}

void TestStatsStore::somethingElseUnderTheNameIsLeftAlone()
{
    QFETCH(bool, link);
    QFETCH(QString, said);
    ProgramFolder folder;
    // The target's folder does not exist either, so nothing can be created by following the link.
    const QString gone = folder.file(QStringLiteral("gone/QX-Stats.sqlite"));
    QVERIFY(link ? QFile::link(gone, folder.file(kStatsFile)) : QDir(folder.path()).mkdir(kStatsFile));
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    keeper.record(sampleGame(GameResult::Won, 1));
    keeper.record(sampleGame(GameResult::Won, 1));
    QCOMPARE(platform.messages.size(), 1);
    QVERIFY2(platform.messages[0].text.contains(said), qPrintable(platform.messages[0].text));
    // QDir lists a broken link only when System is among the filters; without it the link case
    // would see an empty folder.
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList{kStatsFile});
    // The link must still be there and point to the same place, not be replaced by a new record.
    if (link)
        QCOMPARE(QFileInfo(folder.file(kStatsFile)).symLinkTarget(), gone);
}

void TestStatsStore::nothingIsOpenedBeforeItIsUsed()
{
    ProgramFolder folder;
    FakePlatform platform;
    SharedState state = folder.state();
    {
        // Building a keeper and destroying it must not create the file.
        StatsKeeper keeper(folder.path(), platform, state);
        QVERIFY(!QFileInfo::exists(keeper.path()));
    }
    StatsStore store(folder.file(kStatsFile));
    // A missing file is no problem for reading: it counts as an empty record, and looking at it
    // does not create it.
    QCOMPARE(store.openToRead(), StatsStore::Problem::None);
    QCOMPARE(store.summary().games, 0);
    QVERIFY(!QFileInfo::exists(store.path()));
}

void TestStatsStore::fullDiskLosesOnlyTheGameBeingWritten()
{
    ProgramFolder folder;
    // Declared after the folder and before the keeper, so on leaving the test the keeper goes
    // first, then the disk, then the folder.
    const FullDisk disk(folder.path(), 512);
    if (!disk.mounted())
        QSKIP("a small file system can only be mounted by root");
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    for (const FinishedGame &g : gamesOf({"W1", "W2", "L6"}))
        keeper.record(g);
    // value(0) gives a default message when the list is empty, where an index of 0 would be out of
    // range.
    QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.value(0).text));
    // The space goes only after three games are in, so the failure comes while writing to a
    // working record, not while creating it.
    disk.fill();
    // Long phrases, so that the pages the journal had spare are soon used up.
    for (int i = 0; i < 40; ++i) {
        // Forty such phrases come to 80000 letters. Several writes may fail, yet a single message
        // is expected.
        FinishedGame g = sampleGame(GameResult::Won, 0);
        g.phrase = QString(2000, u'A');
        keeper.record(g);
    }
    QCOMPARE(platform.messages.size(), 1);
    QVERIFY2(platform.messages[0].text.contains(QStringLiteral("el disco está lleno")), qPrintable(platform.messages[0].text));
    // What was kept before stays, and the file is still the game's.
    const StatsSummary s = keeper.store()->summary();
    // Some of the long games may still have fitted, so only the first three are certain.
    QVERIFY(s.games >= 3);
    // A full disk must not be taken for a damaged file, which would move the record aside.
    QVERIFY(QDir(folder.path()).entryList({QStringLiteral("QX-Stats.damaged-*")}).isEmpty());
    // A second store opens the file while the disk is still full, and must count the same games as
    // the keeper's.
    StatsStore again(folder.file(kStatsFile));
    QCOMPARE(again.open(), StatsStore::Problem::None);
    QCOMPARE(again.summary().games, s.games);
}

QTEST_GUILESS_MAIN(TestStatsStore)
#include "tst_stats_store.moc"

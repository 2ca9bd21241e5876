#include "records/stats_keeper.h"
#include "records/stats_store.h"
#include "stats_fixture.h"
#include "support/fake_platform.h"
#include "support/full_disk.h"
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>
#include <sys/mount.h>
#include <unistd.h>

using namespace qx;
using namespace std::chrono_literals;

// The record as outside input: files made by someone else to run SQL inside the game, damage
// the opening must find, and the troubles that must not cost a healthy record its games (a
// full disk, another program's lock). Real SQLite files, real small file systems where root
// can mount them.
class TestStatsDefences : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void hostileRecordLosesNoGame_data();
    void hostileRecordLosesNoGame();
    void statementPastItsBudgetStopsAndKeepsTheFile();
    void interruptedCreationsOfGoneProcessesAreRemoved();
    void folderWithoutHardLinksGetsItsRecord();
    void clearingOnAFullDiskKeepsEveryGame();
};

namespace {

// Another program's connection to the file: plain SQLite, no defences.
class OtherProgram {
public:
    explicit OtherProgram(const QString &path) : m_db(QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name()))
    {
        m_db.setDatabaseName(path);
        m_db.open();
    }
    ~OtherProgram()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name());
    }
    OtherProgram(const OtherProgram &) = delete;
    OtherProgram &operator=(const OtherProgram &) = delete;

    bool run(const QStringList &statements)
    {
        QSqlQuery q(m_db);
        for (const QString &statement : statements) {
            if (!q.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(q.lastError().text()));
                return false;
            }
        }
        return true;
    }
    int rows(const QString &table)
    {
        QSqlQuery q(m_db);
        return q.exec(QStringLiteral("SELECT count(*) FROM %1").arg(table)) && q.next() ? q.value(0).toInt() : -1;
    }

private:
    static QString name() { return QStringLiteral("other-program"); }
    QSqlDatabase m_db;
};

int rowsIn(const QString &path, const QString &table)
{
    return OtherProgram(path).rows(table);
}

// Free pages (games written and removed), then the header's first free-list page pointed at the
// games table's root: the tables and their first index read as before, and a write would take
// a page in use for a free one.
bool breakFreeList(const QString &path)
{
    {
        OtherProgram other(path);
        const QString games = QStringLiteral(
            "INSERT INTO games (ended_at, language, mode, topic, phrase, result, strikes, points, score, seconds, "
            "hard, infinite, clock, hidden_letters, first_letter, streak) SELECT ended_at, language, mode, topic, "
            "printf('%.3000c', 'A'), result, strikes, points, score, seconds, hard, infinite, clock, hidden_letters, "
            "first_letter, streak FROM games");
        if (!other.run({games, games, games, QStringLiteral("DELETE FROM games WHERE length(phrase) = 3000")}))
            return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(32))
        return false;
    return file.write(QByteArray("\0\0\0\2", 4)) == 4;
}

// A small file system without hard links, as a stick has, made from an image in a test's
// folder: FAT through the kernel where it has the driver, else exFAT through FUSE (Debian's
// exfat-fuse), which runs where the kernel has neither (this one has no vfat). Mounting needs
// root. Unmounted when it goes, whatever the test's result (its loop device goes with it), so
// declare it after the folder it lives in.
class Stick {
public:
    explicit Stick(const QString &folder)
        : m_image(folder + QStringLiteral("/stick.img")), m_path(folder + QStringLiteral("/stick"))
    {
        if (geteuid() != 0) {
            m_whyNot = QStringLiteral("mounting an image needs root");
            return;
        }
        QDir().mkpath(m_path);
        m_mounted = mount(QStringLiteral("FAT, the kernel's (dosfstools)"), QStringLiteral("mkfs.vfat"),
                          QStringLiteral("vfat"))
            || mount(QStringLiteral("exFAT through FUSE (exfatprogs, exfat-fuse, /dev/fuse)"),
                     QStringLiteral("mkfs.exfat"), QStringLiteral("exfat-fuse"));
    }
    ~Stick()
    {
        if (m_mounted && !run(QStringLiteral("umount"), {m_path}))
            run(QStringLiteral("umount"), {QStringLiteral("--lazy"), m_path});
    }
    Stick(const Stick &) = delete;
    Stick &operator=(const Stick &) = delete;

    bool mounted() const { return m_mounted; }
    const QString &path() const { return m_path; }
    const QString &kind() const { return m_kind; }
    // Each way tried and why it failed.
    const QString &whyNot() const { return m_whyNot; }

private:
    bool mount(const QString &kind, const QString &mkfs, const QString &type)
    {
        QFile image(m_image);
        if (!image.open(QIODevice::WriteOnly | QIODevice::Truncate) || !image.resize(4 << 20))
            return said(kind, QStringLiteral("no room for the image"));
        image.close();
        if (!run(mkfs, {m_image}))
            return said(kind, m_output);
        if (!run(QStringLiteral("mount"), {QStringLiteral("-t"), type, QStringLiteral("-o"), QStringLiteral("loop"),
                                           m_image, m_path}))
            return said(kind, m_output);
        m_kind = kind;
        return true;
    }
    bool said(const QString &kind, const QString &why)
    {
        m_whyNot += (m_whyNot.isEmpty() ? QString() : QStringLiteral("; ")) + kind + QStringLiteral(": ") + why;
        return false;
    }
    // Bounded: a mount that hangs fails the way, not the run.
    bool run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        const bool ended = process.waitForFinished(30000);
        m_output = QString::fromLocal8Bit(process.readAll()).trimmed().section(u'\n', 0, 0);
        if (process.error() == QProcess::FailedToStart)
            m_output = program + QStringLiteral(" is not installed");
        if (!ended)
            process.kill();
        return ended && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }

    QString m_image, m_path, m_kind, m_whyNot, m_output;
    bool m_mounted = false;
};

}  // namespace

void TestStatsDefences::hostileRecordLosesNoGame_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("said");
    // The name the file was kept under, or empty when it stays in place.
    QTest::addColumn<QString>("keptAs");
    // Where the games recorded before are to be counted.
    QTest::addColumn<QString>("gamesTable");
    const QString foreign = QStringLiteral("órdenes SQL que el juego no escribió");
    QTest::newRow("trigger that deletes") << "delete" << foreign << "foreign" << "games";
    QTest::newRow("trigger that loops") << "loop" << foreign << "foreign" << "games";
    QTest::newRow("view in place of the games") << "view" << foreign << "foreign" << "kept";
    QTest::newRow("an index of someone else's") << "index" << foreign << "foreign" << "games";
    QTest::newRow("free list broken past the first index") << "free list" << "está dañado" << "damaged" << "games";
    QTest::newRow("full disk") << "full" << "el disco está lleno" << "" << "games";
    QTest::newRow("another program's write lock") << "busy" << "otro programa lo tiene ocupado" << "" << "games";
}

void TestStatsDefences::hostileRecordLosesNoGame()
{
    QFETCH(QString, kind);
    QFETCH(QString, said);
    QFETCH(QString, keptAs);
    QFETCH(QString, gamesTable);
    constexpr int kBefore = 5;
    ProgramFolder folder;
    const QString path = folder.file(kStatsFile);
    std::unique_ptr<FullDisk> disk;
    if (kind == QLatin1String("full")) {
        disk = std::make_unique<FullDisk>(folder.path(), 512);
        if (!disk->mounted())
            QSKIP("a small file system can only be mounted by root");
    }
    QVERIFY(recordSampleGames(path, kBefore));
    std::unique_ptr<OtherProgram> locker;
    if (kind == QLatin1String("delete")) {
        QVERIFY(OtherProgram(path).run({"CREATE TRIGGER wipe AFTER INSERT ON games BEGIN DELETE FROM games; END"}));
    } else if (kind == QLatin1String("loop")) {
        QVERIFY(OtherProgram(path).run({"CREATE TRIGGER spin AFTER INSERT ON games BEGIN SELECT count(*) FROM "
                                        "(WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n); END"}));
    } else if (kind == QLatin1String("view")) {
        QVERIFY(OtherProgram(path).run({"ALTER TABLE games RENAME TO kept",
                                        "CREATE VIEW games AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
                                        "FROM n) SELECT kept.* FROM kept, n"}));
    } else if (kind == QLatin1String("index")) {
        QVERIFY(OtherProgram(path).run({"CREATE INDEX games_by_phrase ON games (phrase)"}));
    } else if (kind == QLatin1String("free list")) {
        QVERIFY(breakFreeList(path));
    } else if (kind == QLatin1String("full")) {
        disk->fill();
    } else {
        locker = std::make_unique<OtherProgram>(path);
        QVERIFY(locker->run({"BEGIN IMMEDIATE"}));
    }
    const QByteArray before = folder.read(kStatsFile);

    FakePlatform platform;
    SharedState state = folder.state();
    // A short budget, so that the lock is held past it without a long test.
    StatsKeeper keeper(folder.path(), platform, state, 300ms);
    keeper.record(sampleGame(GameResult::Won, 1));
    keeper.record(sampleGame(GameResult::Lost, 6));

    QCOMPARE(platform.messages.size(), 1);
    QVERIFY2(platform.messages[0].text.contains(said), qPrintable(platform.messages[0].text));
    const QStringList aside = QDir(folder.path()).entryList({QStringLiteral("QX-Stats.*-*.sqlite")}, QDir::Files);
    if (!keptAs.isEmpty()) {
        // Kept byte for byte with every game it held; a new record took the two games since.
        QCOMPARE(aside.size(), 1);
        QVERIFY(aside[0].startsWith(QStringLiteral("QX-Stats.%1-").arg(keptAs)));
        QVERIFY(platform.messages[0].text.contains(aside[0]));
        QCOMPARE(folder.read(aside[0]), before);
        QCOMPARE(rowsIn(folder.file(aside[0]), gamesTable), kBefore);
        QCOMPARE(keeper.store()->summary().games, 2);
        return;
    }
    // In place, with its games; once the trouble is gone the next game is recorded in it.
    QCOMPARE(aside, QStringList());
    locker.reset();
    if (disk)
        QVERIFY(QFile::remove(folder.file(QStringLiteral("filler"))));
    keeper.record(sampleGame(GameResult::Won, 0));
    QCOMPARE(platform.messages.size(), 1);
    QCOMPARE(rowsIn(path, gamesTable), kBefore + 1);
    QCOMPARE(keeper.store()->summary().games, kBefore + 1);
}

void TestStatsDefences::statementPastItsBudgetStopsAndKeepsTheFile()
{
    // The game's own schema, but a table of figures far longer than a game makes: checking and
    // reading it is the loop a file can hold the game in.
    ProgramFolder folder;
    const QString path = folder.file(kStatsFile);
    QVERIFY(recordSampleGames(path, 3));
    QVERIFY(OtherProgram(path).run({"WITH RECURSIVE n(x) AS (SELECT 100 UNION ALL SELECT x + 1 FROM n WHERE x < 400000) "
                                    "INSERT INTO result_figures SELECT 'lost', x, 1 FROM n"}));
    const QByteArray before = folder.read(kStatsFile);
    StatsStore hasty(path, 1ms);
    QCOMPARE(hasty.open(), StatsStore::Problem::Busy);
    QVERIFY(!hasty.isOpen());
    // Stopped, not damaged: the file is as it was, and reads whole with time enough.
    QCOMPARE(folder.read(kStatsFile), before);
    StatsStore::Problem problem = StatsStore::Problem::None;
    StatsStore patient(path);
    QCOMPARE(patient.openToRead(), StatsStore::Problem::None);
    QCOMPARE(patient.summary(&problem).games, 3 + 400000 - 99);
    QCOMPARE(problem, StatsStore::Problem::None);
}

void TestStatsDefences::interruptedCreationsOfGoneProcessesAreRemoved()
{
    ProgramFolder folder;
    // A process that has ended, and one that runs (this one's parent).
    QProcess ended;
    ended.start(QStringLiteral("true"), {});
    QVERIFY(ended.waitForStarted());
    const QString gone = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    const QString running = QString::number(::getppid());
    const QString made = QStringLiteral(".QX-Stats.sqlite.quorvix-new-");
    const QStringList removed{made + gone, made + gone + QStringLiteral("-journal"), made + gone + QStringLiteral("-wal"),
                              made + gone + QStringLiteral("-shm")};
    const QStringList kept{made + running, made + running + QStringLiteral("-wal"), made + gone + QStringLiteral(".bak"),
                           made + QStringLiteral("12x"), QStringLiteral("QX-Stats.sqlite.quorvix-new-") + gone,
                           QStringLiteral(".Other.sqlite.quorvix-new-") + gone};
    for (const QString &name : removed + kept)
        folder.write(name, "x");
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    QStringList expected = kept;
    left.sort();
    expected.sort();
    QCOMPARE(left, expected);
}

void TestStatsDefences::folderWithoutHardLinksGetsItsRecord()
{
    ProgramFolder folder;
    const Stick stick(folder.path());
    if (!stick.mounted())
        QSKIP(qPrintable(stick.whyNot()));
    qInfo("on %s", qPrintable(stick.kind()));
    // What the row is for: the stick takes no hard link.
    const QString probe = stick.path() + QStringLiteral("/probe");
    QVERIFY(QFile(probe).open(QIODevice::WriteOnly));
    QVERIFY2(::link(QFile::encodeName(probe).constData(), QFile::encodeName(probe + QStringLiteral("-link")).constData()) != 0,
             "the stick takes hard links");
    QVERIFY(QFile::remove(probe));
    FakePlatform platform;
    SharedState state = folder.state();
    int games = 0;
    {
        StatsKeeper keeper(stick.path(), platform, state);
        keeper.record(sampleGame(GameResult::Won, 1));
        keeper.record(sampleGame(GameResult::Lost, 6));
        games = keeper.store() ? keeper.store()->summary().games : -1;
    }
    QVERIFY2(platform.messages.isEmpty(), qPrintable(platform.messages.value(0).text));
    QCOMPARE(games, 2);
    QCOMPARE(QDir(stick.path()).entryList(QDir::Files | QDir::Hidden), QStringList{kStatsFile});
    QCOMPARE(rowsIn(stick.path() + u'/' + kStatsFile, QStringLiteral("games")), 2);
}

void TestStatsDefences::clearingOnAFullDiskKeepsEveryGame()
{
    ProgramFolder folder;
    const FullDisk disk(folder.path(), 8192);
    if (!disk.mounted())
        QSKIP("a small file system can only be mounted by root");
    const QString path = folder.file(kStatsFile);
    QVERIFY(recordSampleGames(path, 5));
    StatsStore store(path);
    QCOMPARE(store.open(), StatsStore::Problem::None);
    disk.fill();
    QVERIFY(!store.removeAllGames());
    QVERIFY(QFile::remove(folder.file(QStringLiteral("filler"))));
    // Nothing was removed, and the next game is a transaction of its own, not one nested in
    // a clearing left open by its failed COMMIT.
    QCOMPARE(store.record(sampleGame(GameResult::Won, 0)), StatsStore::Problem::None);
    QCOMPARE(store.summary().games, 6);
    store.close();
    QCOMPARE(rowsIn(path, QStringLiteral("games")), 6);
}

QTEST_GUILESS_MAIN(TestStatsDefences)
#include "tst_stats_defences.moc"

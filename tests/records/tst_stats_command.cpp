/*
 * Runs the statistics command inside the test process on a record made of sample games and
 * compares the folder before and after. runCommand gathers the status and both outputs in memory,
 * while kindOf and the saved bytes tell whether a target was left alone. Where permissions matter,
 * an AsNobody lives just around the run, so that set-up and comparisons keep the test's own
 * rights. The order is the same in both tests: prepare the files, take the snapshot, run, compare.
 */
#include "records/stats_command.h"
#include "records/stats_store.h"
#include "stats_fixture.h"
#include "support/program_folder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace qx;

// `--stats` and `--stats --csv FILE` as the command runs them (runStats), on a real record:
// where the history may go, and that reading the record makes no file.
class TestStatsCommand : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void csvTargets_data();
    void csvTargets();
    void readingMakesNoFile_data();
    void readingMakesNoFile();
};

namespace {

constexpr uid_t kNobody = 65534;

// Root as another user for a while (the effective id only, so that it can come back): what a
// player's own permissions allow, where root would be allowed everything.
class AsNobody {
public:
    // True only when the process was root and the switch worked; for any other user the object
    // changes nothing, and the destructor has nothing to undo.
    AsNobody() : m_switched(geteuid() == 0 && ::seteuid(kNobody) == 0) {}
    ~AsNobody()
    {
        // Going on under the wrong user would change what every later test may do, so the run ends
        // here.
        if (m_switched && ::seteuid(0) != 0)
            qFatal("cannot become root again");
    }
    // A copy would go back to root when it died, while the first was still meant to be in force.
    AsNobody(const AsNobody &) = delete;
    AsNobody &operator=(const AsNobody &) = delete;

private:
    bool m_switched;
};

struct Run {
    int status = -1;
    QByteArray out, err;
};

Run runCommand(const QString &folder, const QString &csvFile)
{
    Run run;
    QBuffer out(&run.out), err(&run.err);
    out.open(QIODevice::WriteOnly);
    err.open(QIODevice::WriteOnly);
    {
        // The streams hold text back until flushed; leaving this block destroys them, which
        // flushes into the buffers before run is returned.
        QTextStream outText(&out), errText(&err);
        run.status = runStats(folder, csvFile, true, outText, errText);
    }
    return run;
}

// What is at a path: its kind and, for a file, its bytes.
QString kindOf(const QString &path)
{
    struct stat st {};
    // lstat looks at the link itself, so a dangling link is "link" and not "nothing", and a link
    // replaced by a file shows.
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("nothing");
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("folder");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("fifo");
    if (S_ISCHR(st.st_mode))
        return QStringLiteral("device");
    if (S_ISLNK(st.st_mode))
        return QStringLiteral("link");
    return QStringLiteral("file");
}

const QByteArray kHeader = "when,language,mode,topic,phrase,result,strikes,points,score,seconds,hard,infinite,clock,"
                           "hidden_letters,first_letter\r\n";

}  // namespace

void TestStatsCommand::csvTargets_data()
{
    QTest::addColumn<QString>("target");
    // A piece of the refusal, or empty when the history is written.
    QTest::addColumn<QString>("refused");
    QTest::newRow("the record") << "QX-Stats.sqlite" << "one of the game's files";
    QTest::newRow("a link to the record") << "link-to-record" << "one of the game's files";
    // No file is made for this row, so the name alone must be enough to refuse, and the path must
    // still hold nothing afterwards.
    QTest::newRow("the settings, not made yet") << "QX-Config.ini" << "one of the game's files";
    QTest::newRow("a topic") << "Temas/ANIMALES.txt" << "one of the game's files";
    QTest::newRow("a FIFO") << "fifo" << "not a regular file";
    QTest::newRow("a device node") << "device" << "not a regular file";
    QTest::newRow("a folder") << "folder" << "it is a folder";
    QTest::newRow("a write-protected file") << "protected.csv" << "you may not write it";
    QTest::newRow("a link to nothing") << "dangling" << "a link to a file that does not exist";
    QTest::newRow("a file of the player's") << "old.csv" << "";
    QTest::newRow("a new file") << "new.csv" << "";
    QTest::newRow("standard output") << "-" << "";
}

void TestStatsCommand::csvTargets()
{
    QFETCH(QString, target);
    QFETCH(QString, refused);
    ProgramFolder folder;
    QVERIFY(recordSampleGames(folder.file(kStatsFile), 3));
    const QString path = target == QLatin1String("-") ? target : folder.file(target);
    const QByteArray at = QFile::encodeName(path);
    if (target == QLatin1String("Temas/ANIMALES.txt") || target == QLatin1String("old.csv")
        || target == QLatin1String("protected.csv")) {
        folder.write(target, "ANIMALES\r\nEL PERRO\r\n");
    } else if (target == QLatin1String("link-to-record")) {
        QVERIFY(QFile::link(folder.file(kStatsFile), path));
    } else if (target == QLatin1String("dangling")) {
        QVERIFY(QFile::link(folder.file(QStringLiteral("gone.csv")), path));
    } else if (target == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(at.constData(), 0644) == 0);
    } else if (target == QLatin1String("device")) {
        // The same node as /dev/full: writing it would fail, replacing it would lose it.
        if (geteuid() != 0 || ::mknod(at.constData(), S_IFCHR | 0666, makedev(1, 7)) != 0)
            QSKIP("a device node can only be made by root");
    } else if (target == QLatin1String("folder")) {
        QVERIFY(QDir(folder.path()).mkdir(target));
    }
    if (target == QLatin1String("protected.csv")) {
        QVERIFY(::chmod(at.constData(), 0444) == 0);
        // The player reaches the folder, and may write in it: only the file is protected.
        QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0777) == 0);
    }
    const QString kindBefore = kindOf(path);
    // Only a plain file is read: opening a FIFO with no writer would block the test.
    const QByteArray bytesBefore = kindBefore == QLatin1String("file") ? folder.read(target) : QByteArray();
    const QByteArray record = folder.read(kStatsFile);

    Run run;
    {
        // Filled for one row only; emplace builds it in place, as it can't be copied. It ends with
        // the block, so the comparisons run with the test's own rights.
        std::optional<AsNobody> player;
        if (target == QLatin1String("protected.csv"))
            player.emplace();
        run = runCommand(folder.path(), path);
    }
    QCOMPARE(folder.read(kStatsFile), record);
    if (!refused.isEmpty()) {
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(refused.toUtf8()), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.out.isEmpty());
        // A refused FIFO is still a FIFO, and a path that held nothing still holds nothing.
        QCOMPARE(kindOf(path), kindBefore);
        if (kindBefore == QLatin1String("file"))
            QCOMPARE(folder.read(target), bytesBefore);
        return;
    }
    QCOMPARE(run.status, 0);
    // With "-" the history takes standard output, so the line that sums it up goes to the error
    // stream; with a file it goes to standard output.
    const QByteArray csv = target == QLatin1String("-") ? run.out : folder.read(target);
    QVERIFY2(csv.startsWith(kHeader), csv.constData());
    // The header and three games, one line each.
    QCOMPARE(csv.count('\n'), 4);
    QVERIFY2((target == QLatin1String("-") ? run.err : run.out).startsWith("3 games written to"),
             (run.err + run.out).constData());
    if (target != QLatin1String("-"))
        QCOMPARE(kindOf(path), QStringLiteral("file"));
}

void TestStatsCommand::readingMakesNoFile_data()
{
    QTest::addColumn<bool>("writableFolder");
    QTest::addColumn<bool>("gameOpen");
    QTest::newRow("a folder it may write") << true << false;
    QTest::newRow("a folder it cannot write") << false << false;
    QTest::newRow("while a game has the record open") << true << true;
}

void TestStatsCommand::readingMakesNoFile()
{
    QFETCH(bool, writableFolder);
    QFETCH(bool, gameOpen);
    ProgramFolder folder;
    QVERIFY(recordSampleGames(folder.file(kStatsFile), 4));
    // A game playing on: its last game still in its journal beside the file.
    std::unique_ptr<StatsStore> game;
    // Opened and not closed before the run, so that the count of 5 below is reached only if
    // reading takes in this game too.
    if (gameOpen) {
        game = std::make_unique<StatsStore>(folder.file(kStatsFile));
        QCOMPARE(game->open(), StatsStore::Problem::None);
        QCOMPARE(game->record(sampleGame(GameResult::Won, 0)), StatsStore::Problem::None);
    }
    const QByteArray at = QFile::encodeName(folder.path());
    // 0777 lets the other user write, and 0555 lets it only list and enter. Root would pass both,
    // hence the AsNobody below.
    QVERIFY(::chmod(at.constData(), writableFolder ? 0777 : 0555) == 0);
    // Hidden files are listed too, so that a side file under a dotted name would show. Taken with
    // the game open, so its own journal is in the list already.
    const QStringList before = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
    Run run;
    {
        const AsNobody player;
        run = runCommand(folder.path(), QString());
    }
    ::chmod(at.constData(), 0755);
    QVERIFY2(run.status == 0, run.err.constData());
    QVERIFY2(run.out.contains(gameOpen ? "Games: 5" : "Games: 4"), run.out.constData());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), before);
}

QTEST_GUILESS_MAIN(TestStatsCommand)
#include "tst_stats_command.moc"

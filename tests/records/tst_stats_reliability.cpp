#include "records/stats_store.h"
#include "support/program_folder.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <signal.h>

using namespace qx;

// The record against the worst a process meets: killed at any moment while it records, and
// another game writing into the same file at the same time. Real processes (the helper
// tests/tools/record_games.cpp) on a real SQLite file.
class TestStatsReliability : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void killedAtAnyMomentKeepsEveryCommittedGame();
    void twoInstancesAtOnceLoseNoGame();
};

namespace {

struct FileCheck {
    QString integrity;
    QMap<QString, int> gamesByTopic;
    int games = 0;
};

// Opens the file as a fresh program would (its journal replayed) and checks it whole.
FileCheck checkFile(const QString &path)
{
    FileCheck check;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery q(db);
            if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next())
                check.integrity = q.value(0).toString();
            if (q.exec(QStringLiteral("SELECT topic, count(*) FROM games GROUP BY topic"))) {
                while (q.next()) {
                    check.gamesByTopic[q.value(0).toString()] = q.value(1).toInt();
                    check.games += q.value(1).toInt();
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
    return check;
}

// The count the helper printed last: each line is printed once its game is committed.
int lastCount(const QByteArray &output)
{
    const QList<QByteArray> lines = output.trimmed().split('\n');
    return lines.isEmpty() ? 0 : lines.last().toInt();
}

}  // namespace

void TestStatsReliability::killedAtAnyMomentKeepsEveryCommittedGame()
{
    constexpr int kGames = 300;
    ProgramFolder folder;
    const QString path = folder.file(kStatsFile);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    int kept = 0, kills = 0;
    while (kept < kGames) {
        QProcess helper;
        helper.start(QStringLiteral(QX_RECORD_GAMES), {folder.path(), QString::number(kGames - kept)});
        QVERIFY(helper.waitForStarted());
        // Killed after a random number of games, at a random moment within the next one.
        const int after = int(random.bounded(1, 25));
        QByteArray output;
        while (lastCount(output) < after && helper.state() == QProcess::Running) {
            helper.waitForReadyRead(2000);
            output += helper.readAllStandardOutput();
        }
        QThread::usleep(random.bounded(0, 400));
        // The helper by its own id only, and only while it runs (an id of 0 would name the
        // whole process group).
        const qint64 pid = helper.processId();
        if (helper.state() == QProcess::Running && pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        helper.waitForFinished();
        output += helper.readAllStandardOutput();
        ++kills;
        const int committed = lastCount(output);
        const FileCheck check = checkFile(path);
        QCOMPARE(check.integrity, QStringLiteral("ok"));
        // Every game it said was kept is there; at most the one it was writing is extra.
        QVERIFY2(check.games >= kept + committed && check.games <= kept + committed + 1,
                 qPrintable(QStringLiteral("%1 kept, %2 more committed, %3 in the file").arg(kept).arg(committed).arg(check.games)));
        kept = check.games;
    }
    QVERIFY(kills >= 5);
    qInfo("%d games recorded across %d kills", kept, kills);
}

void TestStatsReliability::twoInstancesAtOnceLoseNoGame()
{
    constexpr int kGames = 150;
    ProgramFolder folder;
    QProcess first, second;
    first.start(QStringLiteral(QX_RECORD_GAMES), {folder.path(), QString::number(kGames), QStringLiteral("FIRST")});
    second.start(QStringLiteral(QX_RECORD_GAMES), {folder.path(), QString::number(kGames), QStringLiteral("SECOND")});
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    const FileCheck check = checkFile(folder.file(kStatsFile));
    QCOMPARE(check.integrity, QStringLiteral("ok"));
    QCOMPARE(check.gamesByTopic.value(QStringLiteral("FIRST")), kGames);
    QCOMPARE(check.gamesByTopic.value(QStringLiteral("SECOND")), kGames);
}

QTEST_GUILESS_MAIN(TestStatsReliability)
#include "tst_stats_reliability.moc"

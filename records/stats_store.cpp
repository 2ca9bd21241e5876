#include "records/stats_store.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <limits>
#include <fcntl.h>
#include <unistd.h>

namespace qx {

namespace {

// SQLite's primary result codes, as Qt's driver reports them.
constexpr int kSqliteBusy = 5, kSqliteLocked = 6, kSqliteReadOnly = 8, kSqliteInterrupt = 9,
              kSqliteCorrupt = 11, kSqliteFull = 13, kSqliteCannotOpen = 14, kSqliteNotADatabase = 26;

int sqliteCode(const QSqlError &error)
{
    return error.nativeErrorCode().toInt() & 0xFF;
}

StatsStore::Problem problemOf(const QSqlError &error, StatsStore::Problem otherwise)
{
    switch (sqliteCode(error)) {
    case kSqliteCorrupt:
    case kSqliteNotADatabase: return StatsStore::Problem::Damaged;
    case kSqliteReadOnly: return StatsStore::Problem::ReadOnly;
    case kSqliteFull: return StatsStore::Problem::DiskFull;
    case kSqliteCannotOpen: return StatsStore::Problem::CannotOpen;
    // Another program's lock held past the wait, or a statement stopped at its budget.
    case kSqliteBusy:
    case kSqliteLocked:
    case kSqliteInterrupt: return StatsStore::Problem::Busy;
    default: return otherwise;
    }
}

// Each store has a connection of its own: two stores (the game's and a test's, or two
// threads' in a benchmark) never share one.
QString newConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("quorvix-stats-%1").arg(counter.fetchAndAddRelaxed(1));
}

const char *const kSchema[] = {
    "CREATE TABLE games ("
    " id INTEGER PRIMARY KEY,"
    " ended_at TEXT NOT NULL,"      // ISO 8601, UTC
    " language TEXT NOT NULL,"      // es, en
    " mode TEXT NOT NULL,"          // arcade, classic, network
    " topic TEXT NOT NULL,"
    " phrase TEXT NOT NULL,"
    " result TEXT NOT NULL,"        // won, lost, clock, abandoned
    " strikes INTEGER NOT NULL,"
    " points INTEGER NOT NULL,"
    " score INTEGER,"               // the arcade score left, NULL when there is none
    " seconds INTEGER NOT NULL,"
    " hard INTEGER NOT NULL, infinite INTEGER NOT NULL, clock INTEGER NOT NULL,"
    " hidden_letters INTEGER NOT NULL, first_letter INTEGER NOT NULL,"
    // The run of wins this game ends on, so that the streaks are read from an index instead
    // of walking every game in order.
    " streak INTEGER NOT NULL)",
    // The figures the window shows, kept up to date in each game's own transaction, so that
    // opening it reads a row per topic and per result, however many games were played.
    "CREATE TABLE topic_figures ("
    " topic TEXT PRIMARY KEY, games INTEGER NOT NULL, wins INTEGER NOT NULL, best INTEGER NOT NULL"
    ") WITHOUT ROWID",
    "CREATE TABLE result_figures ("
    " result TEXT NOT NULL, strikes INTEGER NOT NULL, games INTEGER NOT NULL, PRIMARY KEY (result, strikes)"
    ") WITHOUT ROWID",
    // The best score and the best streak are read from an index, never from the games.
    "CREATE INDEX games_by_score ON games (score)",
    "CREATE INDEX games_by_streak ON games (streak)",
};

// The SQLite connection under Qt's driver (the plugin and this library share the system's
// libsqlite3), for what Qt SQL does not reach: the defensive settings and the progress handler.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}

int pastDeadline(void *deadline)
{
    return static_cast<const QDeadlineTimer *>(deadline)->hasExpired() ? 1 : 0;
}

// How many virtual machine steps run between two looks at the clock.
constexpr int kStepsPerLook = 1000;

// A read-only opening that makes no file beside the record. Without a -wal no connection has
// the file open (SQLite removes it at the last close), so the file is read as it stands
// (immutable: no -shm, no locks; a game starting meanwhile appends to its own -wal). With one,
// a game is playing, or was killed: read through it, as SQLite readers do, which then needs no
// new file either.
QString readOnlyName(const QString &path)
{
    QUrl url = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    url.setQuery(QFileInfo::exists(path + QStringLiteral("-wal")) ? QStringLiteral("mode=ro")
                                                                    : QStringLiteral("mode=ro&immutable=1"));
    return url.toString(QUrl::FullyEncoded);
}

// Puts the file made at `made` at `path` unless something is there already. rename with
// RENAME_NOREPLACE first (it works without hard links: FAT, exFAT); a hard link where rename
// takes no flags; a plain rename after a look where neither exists.
bool placeWithoutReplacing(const QString &made, const QString &path)
{
    const QByteArray from = QFile::encodeName(made), to = QFile::encodeName(path);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    if (::link(from.constData(), to.constData()) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    // Two games making the record in the same instant on such a file system is the one race left.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink() && ::rename(from.constData(), to.constData()) == 0;
}

const QString kMadeTag = QStringLiteral(".quorvix-new-");

const char kColumns[] = "ended_at, language, mode, topic, phrase, result, strikes, points, score, seconds, hard, "
                        "infinite, clock, hidden_letters, first_letter";

}  // namespace

// Sets the deadline of the statements an operation runs, and lifts it when the operation ends.
class StatementBudget {
public:
    explicit StatementBudget(const StatsStore &store) : m_store(store) { renew(); }
    ~StatementBudget() { m_store.m_deadline = QDeadlineTimer(QDeadlineTimer::Forever); }
    StatementBudget(const StatementBudget &) = delete;
    StatementBudget &operator=(const StatementBudget &) = delete;
    // A fresh budget, for each row of a walk through every game.
    void renew() { m_store.m_deadline = QDeadlineTimer(m_store.m_budget); }

private:
    const StatsStore &m_store;
};

StatsStore::StatsStore(const QString &path, std::chrono::milliseconds budget)
    : m_path(path), m_connection(newConnectionName()), m_budget(budget)
{
}

StatsStore::~StatsStore()
{
    close();
}

bool StatsStore::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

void StatsStore::close()
{
    if (!QSqlDatabase::contains(m_connection))
        return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
}

StatsStore::Problem StatsStore::open()
{
    return openWith(true);
}

StatsStore::Problem StatsStore::openToRead()
{
    if (!QFileInfo::exists(m_path) && !QFileInfo(m_path).isSymLink())
        return Problem::None;
    return openWith(false);
}

StatsStore::Problem StatsStore::openWith(bool create)
{
    close();
    const QFileInfo file(m_path);
    if (file.isSymLink() && !file.exists())
        return Problem::DanglingLink;
    // SQLite would take an empty file for a new database; here it is what a cut-off copy or a
    // full disk left, and the games it held are gone.
    if (file.exists() && file.isFile() && file.size() == 0)
        return Problem::Damaged;
    if (file.exists() && !file.isFile())
        return Problem::CannotOpen;
    m_readOnly = !create;
    if (create && file.exists() && !file.isWritable())
        return Problem::ReadOnly;
    if (create && !file.exists()) {
        const Problem made = createFile();
        if (made != Problem::None)
            return made;
    }
    Problem problem = Problem::None;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(create ? m_path : readOnlyName(m_path));
        // Another game on the same folder may be writing its game: wait for it rather than fail.
        const QString wait = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_budget.count());
        db.setConnectOptions(create ? wait : wait + QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (!db.open())
            problem = problemOf(db.lastError(), Problem::CannotOpen);
        else if (!guard())
            problem = Problem::CannotOpen;
        else
            problem = check();
    }
    if (problem != Problem::None)
        close();
    return problem;
}

bool StatsStore::guard()
{
    sqlite3 *handle = handleOf(QSqlDatabase::database(m_connection, false));
    // No way to guard the connection: the file is not read unguarded.
    if (!handle)
        return false;
    // Defensive: no SQL can corrupt the file on purpose (writable_schema and the like). No
    // trusted schema: functions with side effects and virtual tables are refused inside the
    // schema (views, triggers, defaults) should anything get past the check of the schema.
    int defensive = 0, trusted = 1;
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, &defensive);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, &trusted);
    sqlite3_progress_handler(handle, kStepsPerLook, pastDeadline, &m_deadline);
    return defensive == 1 && trusted == 0;
}

StatsStore::Problem StatsStore::checkSchema()
{
    // Exactly what the game made, statement for statement: SQLite keeps each CREATE as it was
    // written. Anything else (a trigger, a view, another index, a changed table) is SQL that
    // would run inside the game.
    QSet<QString> expected;
    for (const char *statement : kSchema)
        expected.insert(QString::fromLatin1(statement));
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT sql FROM sqlite_schema")))
        return problemOf(q.lastError(), Problem::CannotOpen);
    bool ours = true;
    while (q.next())
        ours = expected.remove(q.value(0).toString()) && ours;
    if (q.lastError().isValid())
        return problemOf(q.lastError(), Problem::CannotOpen);
    return ours && expected.isEmpty() ? Problem::None : Problem::Foreign;
}

StatsStore::Problem StatsStore::checkWhole()
{
    // Every page of the file read and checked (the free list too): a file cut short or damaged
    // anywhere says so here, before a game is written into it, and before the journal mode
    // rewrites the file's header: a file refused is kept exactly as it was.
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("PRAGMA quick_check")) || !q.next())
        return problemOf(q.lastError(), Problem::CannotOpen);
    const bool whole = q.value(0).toString() == QLatin1String("ok") && !q.next();
    const QSqlError error = q.lastError();
    q.finish();
    if (error.isValid())
        return problemOf(error, Problem::CannotOpen);
    return whole ? Problem::None : Problem::Damaged;
}

StatsStore::Problem StatsStore::check()
{
    const StatementBudget budget(*this);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // Only SQLite's own word sets a file aside: any other failure (I/O, memory, a lock) leaves
    // it in place, to be tried again. The first read makes the journal's files: on a full disk
    // SQLite says only that it cannot open them, the system's error says why.
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next())
        return sqlite3_system_errno(handleOf(db)) == ENOSPC ? Problem::DiskFull
                                                            : problemOf(q.lastError(), Problem::CannotOpen);
    const int version = q.value(0).toInt();
    // Done with it: a statement left active keeps its read lock (and, in WAL, an old view of
    // the file), and another game's writer would wait on it in vain.
    q.finish();
    if (version > kSchemaVersion)
        return Problem::NewerSchema;
    // Every file the game makes has its version: one without is not the game's.
    if (version == 0)
        return Problem::Damaged;
    Problem problem = checkSchema();
    if (problem == Problem::None)
        problem = checkWhole();
    if (problem != Problem::None)
        return problem;
    // A file SQLite only reads (its header asks for a newer writer, found by fuzzing) says so
    // now, not at the first game.
    if (!m_readOnly && sqlite3_db_readonly(handleOf(db), "main") == 1)
        return Problem::ReadOnly;
    if (!m_readOnly) {
        // WAL: a reader never waits for a writer and a commit is one append; NORMAL syncs at
        // checkpoints only, which a killed process cannot undo (the system has the pages).
        if (!q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !q.next())
            return problemOf(q.lastError(), Problem::ReadOnly);
        q.finish();
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    }
    return Problem::None;
}

StatsStore::Problem StatsStore::createFile()
{
    // Made whole under a name of its own and then put in place in one step that never
    // replaces: a game opening the folder at the same moment never sees a file half made
    // (an empty one would look damaged), and of two made at once the first stays.
    const QFileInfo target(m_path);
    const QString made = target.dir().filePath(QStringLiteral(".%1%2%3")
                                                   .arg(target.fileName(), kMadeTag)
                                                   .arg(QCoreApplication::applicationPid()));
    // A process of this id that was killed while making one left it: no one else uses the name.
    QFile::remove(made);
    const QString connection = newConnectionName();
    bool written = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(made);
        if (db.open()) {
            QSqlQuery q(db);
            written = q.exec(QStringLiteral("BEGIN"));
            for (const char *statement : kSchema)
                written = written && q.exec(QString::fromLatin1(statement));
            written = written && q.exec(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))
                && q.exec(QStringLiteral("COMMIT"))
                // WAL is kept in the file: every later opening finds it so.
                && q.exec(QStringLiteral("PRAGMA journal_mode=WAL")) && q.next()
                && q.value(0).toString() == QLatin1String("wal");
            q.finish();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    // Fails when the name is taken, whoever took it an instant before; QFile::rename would
    // then fall back to copying over it.
    const bool placed = written && placeWithoutReplacing(made, m_path);
    QFile::remove(made);  // our own name for it; the record keeps the file under its own
    if (placed || QFileInfo::exists(m_path))
        return Problem::None;
    return QFileInfo(target.path()).isWritable() ? Problem::CannotOpen : Problem::ReadOnly;
}

StatsStore::Problem StatsStore::record(const FinishedGame &g)
{
    if (!isOpen())
        return Problem::CannotOpen;
    if (m_readOnly)
        return Problem::ReadOnly;
    const StatementBudget budget(*this);
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    QSqlQuery q(db);
    // Immediate: the last game's streak and the new row are read and written by one writer.
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return problemOf(q.lastError(), Problem::WriteFailed);
    const auto fail = [&db](const QSqlError &error) {
        const Problem problem = problemOf(error, Problem::WriteFailed);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        return problem;
    };
    int previous = 0;
    if (!q.exec(QStringLiteral("SELECT streak FROM games ORDER BY id DESC LIMIT 1")))
        return fail(q.lastError());
    if (q.next())
        previous = q.value(0).toInt();
    q.finish();
    q.prepare(QStringLiteral("INSERT INTO games (%1, streak) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                  .arg(QLatin1String(kColumns)));
    const QDateTime when = g.when.isValid() ? g.when : QDateTime::currentDateTimeUtc();
    const QVariantList values{when.toUTC().toString(Qt::ISODate),
                              g.english ? QStringLiteral("en") : QStringLiteral("es"),
                              modeCode(g),
                              // A null text would be bound as NULL.
                              g.topic.isNull() ? QStringLiteral("") : g.topic,
                              g.phrase.isNull() ? QStringLiteral("") : g.phrase,
                              resultCode(g.result),
                              g.strikes,
                              g.points,
                              g.score < 0 ? QVariant() : QVariant(g.score),
                              g.seconds,
                              int(g.hard),
                              int(g.infinite),
                              int(g.clock),
                              int(g.hiddenLetters),
                              int(g.firstLetter),
                              nextStreak(previous, g.result)};
    for (const QVariant &value : values)
        q.addBindValue(value);
    if (!q.exec())
        return fail(q.lastError());
    const bool won = g.result == GameResult::Won;
    q.prepare(QStringLiteral("INSERT INTO topic_figures VALUES (?, 1, ?, ?) ON CONFLICT (topic) DO UPDATE SET "
                             "games = games + 1, wins = wins + excluded.wins, best = max(best, excluded.best)"));
    q.addBindValue(values[3]);
    q.addBindValue(int(won));
    q.addBindValue(won ? g.points : 0);
    if (!q.exec())
        return fail(q.lastError());
    q.prepare(QStringLiteral("INSERT INTO result_figures VALUES (?, ?, 1) ON CONFLICT (result, strikes) DO UPDATE "
                             "SET games = games + 1"));
    q.addBindValue(values[5]);
    q.addBindValue(g.strikes);
    if (!q.exec() || !q.exec(QStringLiteral("COMMIT")))
        return fail(q.lastError());
    return Problem::None;
}

StatsSummary StatsStore::summary(Problem *problem) const
{
    StatsSummary s;
    if (!isOpen())
        return s;
    const StatementBudget budget(*this);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    const auto failed = [&q, problem] {
        if (problem)
            *problem = problemOf(q.lastError(), Problem::Damaged);
        return StatsSummary{};
    };
    if (!q.exec(QStringLiteral("SELECT result, strikes, games FROM result_figures")))
        return failed();
    while (q.next()) {
        const int games = q.value(2).toInt(), strikes = q.value(1).toInt();
        s.games += games;
        if (q.value(0).toString() != QLatin1String("won"))
            continue;
        s.wins += games;
        if (strikes >= 0 && strikes <= kMostStrikesOfAWin)
            s.distribution[strikes] = games;
    }
    if (!q.exec(QStringLiteral("SELECT (SELECT max(score) FROM games), (SELECT max(streak) FROM games)")) || !q.next())
        return failed();
    s.bestScore = q.value(0).isNull() ? -1 : q.value(0).toInt();
    s.streaks.best = q.value(1).toInt();
    if (!q.exec(QStringLiteral("SELECT result, strikes, streak FROM games ORDER BY id DESC LIMIT 1")))
        return failed();
    if (q.next()) {
        s.streaks.current = q.value(2).toInt();
        if (q.value(0).toString() == QLatin1String("won"))
            s.lastWinStrikes = q.value(1).toInt();
    }
    q.finish();
    return s;
}

QVector<TopicFigures> StatsStore::topics(Problem *problem) const
{
    QVector<TopicFigures> topics;
    if (!isOpen())
        return topics;
    const StatementBudget budget(*this);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT topic, games, wins, best FROM topic_figures ORDER BY games DESC, topic"))) {
        if (problem)
            *problem = problemOf(q.lastError(), Problem::Damaged);
        return {};
    }
    while (q.next())
        topics.append({q.value(0).toString(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toInt()});
    return topics;
}

bool StatsStore::forEachGame(const std::function<bool(const FinishedGame &)> &each) const
{
    if (!isOpen())
        return true;
    StatementBudget budget(*this);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("SELECT %1 FROM games ORDER BY id").arg(QLatin1String(kColumns))))
        return false;
    // The budget is a row's: a long history takes as long as it takes, a row never.
    for (; q.next(); budget.renew()) {
        FinishedGame g;
        g.when = QDateTime::fromString(q.value(0).toString(), Qt::ISODate);
        g.english = q.value(1).toString() == QLatin1String("en");
        fromModeCode(q.value(2).toString(), &g);
        g.topic = q.value(3).toString();
        g.phrase = q.value(4).toString();
        fromResultCode(q.value(5).toString(), &g.result);
        g.strikes = q.value(6).toInt();
        g.points = q.value(7).toInt();
        g.score = q.value(8).isNull() ? -1 : q.value(8).toInt();
        g.seconds = q.value(9).toInt();
        g.hard = q.value(10).toBool();
        g.infinite = q.value(11).toBool();
        g.clock = q.value(12).toBool();
        g.hiddenLetters = q.value(13).toBool();
        g.firstLetter = q.value(14).toBool();
        if (!each(g))
            return false;
    }
    return q.lastError().type() == QSqlError::NoError;
}

bool StatsStore::copyTo(const QString &copyPath) const
{
    if (!isOpen())
        return false;
    QString quoted = copyPath;
    quoted.replace(QStringLiteral("'"), QStringLiteral("''"));
    const StatementBudget budget(*this);
    return QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("VACUUM INTO '%1'").arg(quoted));
}

bool StatsStore::removeAllGames()
{
    if (!isOpen() || m_readOnly)
        return false;
    const StatementBudget budget(*this);
    QSqlQuery q(QSqlDatabase::database(m_connection, false));
    if (!q.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return false;
    bool removed = true;
    for (const char *table : {"games", "topic_figures", "result_figures"})
        removed = removed && q.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    // A COMMIT that fails busy leaves the transaction open (SQLite ends it by itself only after
    // an I/O error or a full disk), and every later game would fail inside it, the games
    // deleted in it gone from the figures: it is rolled back like any other failure.
    if (removed && q.exec(QStringLiteral("COMMIT")))
        return true;
    QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
    return false;
}

int StatsStore::removeInterruptedCreations(const QString &path)
{
    const QFileInfo target(path);
    const QString prefix = u'.' + target.fileName() + kMadeTag;
    // The name createFile gives, then its journals: nothing else is touched.
    const QRegularExpression shape(QStringLiteral("^%1([1-9][0-9]{0,9})(-journal|-wal|-shm)?$")
                                       .arg(QRegularExpression::escape(prefix)));
    int removed = 0;
    QDirIterator entries(target.path(), {prefix + u'*'}, QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QRegularExpressionMatch match = shape.match(entries.fileName());
        const qint64 pid = match.hasMatch() ? match.captured(1).toLongLong() : 0;
        // Only a maker that is gone: a process of that id may be making it this instant.
        if (pid <= 0 || pid > std::numeric_limits<pid_t>::max() || pid == QCoreApplication::applicationPid())
            continue;
        if (::kill(pid_t(pid), 0) == -1 && errno == ESRCH && QFile::remove(entries.filePath()))
            ++removed;
    }
    return removed;
}

}  // namespace qx

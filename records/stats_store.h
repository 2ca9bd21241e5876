#pragma once

#include "core/game_record.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <chrono>
#include <functional>
#include <memory>

namespace qx {

// The file of the record in the player's folder.
inline const QString kStatsFile = QStringLiteral("QX-Stats.sqlite");

// One SQLite file of finished games (QSQLITE). The schema's version is the file's
// user_version; each game is one transaction, in WAL mode with a busy timeout, so that a kill
// loses at most the game being written and two games on the same folder both keep theirs.
// The figures are aggregate queries over indexes: no row is loaded for them.
// The file is outside input: it is opened with SQLite's defensive mode and trusted_schema off,
// refused when its schema holds anything the game did not make, checked whole (quick_check)
// before a game is written into it, and every statement runs within a time budget.
class StatsStore {
public:
    static constexpr int kSchemaVersion = 1;
    // How long one statement may run, and how long a game waits for another game's write.
    static constexpr std::chrono::milliseconds kBudget{5000};

    enum class Problem {
        None,
        CannotOpen,   // SQLite cannot open the file (a folder in its place, no permission...)
        Damaged,      // not a database, corrupt, truncated, empty, or someone else's database
        Foreign,      // the game's tables, but with SQL beside them the game did not write
        NewerSchema,  // written by a newer version of the game
        ReadOnly,     // the file or the folder cannot be written
        DiskFull,     // a game could not be written for want of space
        Busy,         // another program held the file, or a statement ran past its budget
        WriteFailed,  // any other failure to write a game (I/O error, no memory...)
        DanglingLink, // the record's name is a symbolic link to nothing
    };

    explicit StatsStore(const QString &path, std::chrono::milliseconds budget = kBudget);
    ~StatsStore();
    StatsStore(const StatsStore &) = delete;
    StatsStore &operator=(const StatsStore &) = delete;

    const QString &path() const { return m_path; }

    // Opens the file, creating it with the schema when missing. Anything but None leaves the
    // store closed.
    Problem open();
    // Opens an existing file to read it only, creating no file beside it (in a folder that
    // cannot be written, too); a missing file is None and reads as no games.
    Problem openToRead();
    bool isOpen() const;
    void close();

    // One game in one transaction. None, or why it was not written (the file is unchanged).
    Problem record(const FinishedGame &game);

    // The figures; an empty summary when the store is closed. *problem (if given) is set when
    // a query failed (Damaged for a corrupt file).
    StatsSummary summary(Problem *problem = nullptr) const;
    // Games, wins and best points per topic, the most played first.
    QVector<TopicFigures> topics(Problem *problem = nullptr) const;
    // Every game in the order played; stops and returns false when `each` returns false or a
    // read fails.
    bool forEachGame(const std::function<bool(const FinishedGame &)> &each) const;

    // A consistent copy of the whole file (VACUUM INTO), then every game removed.
    bool copyTo(const QString &copyPath) const;
    bool removeAllGames();

    // Removes what a process killed while making the record at `path` left beside it (the file
    // under its making name and that file's journals), when that process is gone. How many.
    static int removeInterruptedCreations(const QString &path);

private:
    friend class StatementBudget;
    Problem openWith(bool create);
    Problem createFile();
    Problem check();
    Problem checkSchema();
    Problem checkWhole();
    bool guard();

    QString m_path;
    QString m_connection;
    std::chrono::milliseconds m_budget;
    // When the statement running now must stop (SQLite's progress handler reads it).
    mutable QDeadlineTimer m_deadline{QDeadlineTimer::Forever};
    bool m_readOnly = false;
};

}  // namespace qx

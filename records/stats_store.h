#pragma once

#include "core/game_record.h"

#include <QSqlDatabase>
#include <QString>
#include <QVector>
#include <functional>
#include <memory>

namespace qx {

// The file of the record in the player's folder.
inline const QString kStatsFile = QStringLiteral("QX-Stats.sqlite");

// One SQLite file of finished games (QSQLITE). The schema's version is the file's
// user_version; each game is one transaction, in WAL mode with a busy timeout, so that a kill
// loses at most the game being written and two games on the same folder both keep theirs.
// The figures are aggregate queries over indexes: no row is loaded for them.
class StatsStore {
public:
    static constexpr int kSchemaVersion = 1;

    enum class Problem {
        None,
        CannotOpen,   // SQLite cannot open the file (a folder in its place, no permission...)
        Damaged,      // not a database, corrupt, truncated, empty, or someone else's database
        NewerSchema,  // written by a newer version of the game
        ReadOnly,     // the file or the folder cannot be written
        DiskFull,     // a game could not be written for want of space
        WriteFailed,  // any other failure to write a game
    };

    explicit StatsStore(const QString &path);
    ~StatsStore();
    StatsStore(const StatsStore &) = delete;
    StatsStore &operator=(const StatsStore &) = delete;

    const QString &path() const { return m_path; }

    // Opens the file, creating it with the schema when missing. Anything but None leaves the
    // store closed.
    Problem open();
    // Opens an existing file to read it only; a missing file is None and reads as no games.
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

private:
    Problem openWith(bool create);
    Problem createFile();
    Problem check();

    QString m_path;
    QString m_connection;
    bool m_readOnly = false;
};

}  // namespace qx

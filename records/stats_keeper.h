#pragma once

#include "core/game_record.h"
#include "records/stats_store.h"

#include <QString>
#include <functional>
#include <memory>

namespace qx {

class Platform;
struct SharedState;

// The game's record in the player's folder, opened at the first game recorded or the first
// look at the figures, never at start-up. A file that cannot be used is said once, in the
// game's language; a damaged file, or one with SQL the game did not write, is kept under
// another name beside it (never deleted) and a new one takes its place. Any other trouble
// (a full disk, a lock, a read-only folder) leaves the file in place: the game plays on
// and tries again at its next game.
class StatsKeeper : public GameRecorder {
public:
    // Removes what an interrupted making of the record left (StatsStore::removeInterruptedCreations).
    StatsKeeper(const QString &folder, Platform &platform, const SharedState &state,
                std::chrono::milliseconds budget = StatsStore::kBudget);
    ~StatsKeeper() override;

    void record(const FinishedGame &game) override;

    // The store, open, for the figures; nullptr when no record can be kept at the moment.
    StatsStore *store();
    // Keeps a copy of the file (its name in *copy) and removes every game from the record.
    bool clearStatistics(QString *copy);

    QString path() const;

private:
    bool ensureOpen();
    // Renames the unusable file (and its journal) aside; the new name, or empty on failure.
    QString setAside(const QString &why);
    void tellOnce(const QString &text);

    QString m_folder;
    Platform &m_platform;
    const SharedState &m_state;
    std::unique_ptr<StatsStore> m_store;
    std::chrono::milliseconds m_budget;
    bool m_told = false;
};

// True for the problems that set the file aside (damage, SQL the game did not write).
bool setsAside(StatsStore::Problem problem);

// Why the record cannot be used, in a few words ("está dañado" / "it is damaged").
QString statsReasonText(StatsStore::Problem problem, bool english);

// The words of a problem with the record, in Spanish or English. keptAs: the name the bad file
// was kept under, or empty when it could not be moved.
QString statsProblemText(StatsStore::Problem problem, const QString &keptAs, bool english);

// A name beside `path` for a copy of it: "QX-Stats.<why>-20261219-031500.sqlite", with
// "-2", "-3"... when taken.
QString asideName(const QString &path, const QString &why, const QDateTime &when);

}  // namespace qx

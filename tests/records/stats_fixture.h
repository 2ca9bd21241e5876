#pragma once

// Games to record in the tests of the record: a sequence of results with their strikes and
// points, in topics.

#include "core/game_record.h"
#include "records/stats_store.h"

#include <QDateTime>
#include <QVector>

namespace qx {

inline FinishedGame sampleGame(GameResult result, int strikes, const QString &topic = QStringLiteral("ANIMALES"),
                               int points = 0, int score = -1)
{
    FinishedGame g;
    g.when = QDateTime(QDate(2026, 12, 19), QTime(3, 0, 0), Qt::UTC);
    g.topic = topic;
    g.phrase = QStringLiteral("EL ÑANDÚ");
    g.result = result;
    g.strikes = strikes;
    g.points = points;
    g.score = score;
    g.seconds = 42;
    return g;
}

// "W2" won with 2 strikes, "L6" lost, "C3" the clock, "A1" abandoned.
inline QVector<FinishedGame> gamesOf(const QStringList &codes, const QString &topic = QStringLiteral("ANIMALES"))
{
    QVector<FinishedGame> games;
    for (const QString &code : codes) {
        const QChar c = code.at(0);
        const GameResult result = c == u'W' ? GameResult::Won : c == u'L' ? GameResult::Lost
                                : c == u'C'                       ? GameResult::TimedOut
                                                                  : GameResult::Abandoned;
        const int strikes = code.mid(1).toInt();
        games << sampleGame(result, strikes, topic, result == GameResult::Won ? 100 * (6 - strikes) : -300);
    }
    return games;
}

// A record of the game's own holding `count` games, closed (its journal folded in).
inline bool recordSampleGames(const QString &path, int count)
{
    StatsStore store(path);
    bool ok = store.open() == StatsStore::Problem::None;
    for (int i = 0; ok && i < count; ++i)
        ok = store.record(sampleGame(GameResult::Won, i % 6, QStringLiteral("TOPIC %1").arg(i % 7)))
            == StatsStore::Problem::None;
    return ok;
}

}  // namespace qx

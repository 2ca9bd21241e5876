// Test helper: records games into the record of a folder in a loop, one transaction each, as
// the game does at each game's end, and prints the running count once each is committed.
//   record_games FOLDER COUNT [TOPIC]
// The reliability tests kill it at random moments and start two at once on one folder.

#include "records/stats_store.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3)
        return 2;
    qx::StatsStore store(QDir(args[1]).filePath(qx::kStatsFile));
    if (const auto problem = store.open(); problem != qx::StatsStore::Problem::None) {
        std::fprintf(stderr, "open: problem %d\n", int(problem));
        return 1;
    }
    const int count = args[2].toInt();
    for (int i = 1; i <= count; ++i) {
        qx::FinishedGame game;
        game.topic = args.size() > 3 ? args[3] : QStringLiteral("KILLED");
        game.phrase = QStringLiteral("PARTIDA %1").arg(i);
        game.result = i % 3 ? qx::GameResult::Won : qx::GameResult::Lost;
        game.strikes = i % 6;
        game.points = i;
        game.score = 1000 + 10 * i;
        if (const auto problem = store.record(game); problem != qx::StatsStore::Problem::None) {
            std::fprintf(stderr, "game %d: problem %d\n", i, int(problem));
            return 1;
        }
        std::printf("%d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

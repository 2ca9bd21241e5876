// The record of games: the cost of recording one game on the interface thread, beside the
// settings save the game already makes at every game's start; and the statistics window
// opened on a record of 100,000 games, beside the main menu opened in the same run; its first
// opening (which opens and checks the file) has a budget of 50 ms. Each pair
// takes turns many times and the figures are medians (the machine is shared and noisy); the
// ratios are the figures to compare between builds.
//   build/bench/bench_stats [rounds]

#include "core/settings.h"
#include "records/stats_keeper.h"
#include "screens/frm_stats.h"
#include "support/arcade_program.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qx;

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <typename F>
double timed(F &&f)
{
    QElapsedTimer clock;
    clock.start();
    f();
    return clock.nsecsElapsed() / 1e6;
}

FinishedGame aGame(int i)
{
    FinishedGame g;
    g.topic = QStringLiteral("TEMA %1 [ESPAÑOL]").arg(i % 40);
    g.phrase = QStringLiteral("EL SEÑOR DE LOS ANILLOS");
    g.result = i % 3 ? GameResult::Won : GameResult::Lost;
    g.strikes = i % 6;
    g.points = 200 + i % 700;
    g.score = 1000 + i % 5000;
    g.seconds = 40;
    return g;
}

// `count` games written in one transaction straight into a record the store made.
void fillRecord(const QString &path, int count)
{
    {
        StatsStore store(path);
        if (store.open() != StatsStore::Problem::None)
            qFatal("no record");
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fill"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        const bool ok = q.exec(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
            "INSERT INTO games (ended_at, language, mode, topic, phrase, result, strikes, points, score, seconds, "
            "hard, infinite, clock, hidden_letters, first_letter, streak) "
            "SELECT '2026-12-19T03:00:00Z', 'es', 'arcade', 'TEMA ' || (x % 40) || ' [ESPAÑOL]', "
            "'EL SEÑOR DE LOS ANILLOS', CASE WHEN x % 3 THEN 'won' ELSE 'lost' END, x % 6, x % 900, "
            "1000 + x % 5000, 40, 0, 0, 0, 0, 0, CASE WHEN x % 3 THEN x % 3 ELSE 0 END FROM n").arg(count));
        // The figures the store keeps beside the games, as its records would have left them.
        const bool figures = ok
            && q.exec(QStringLiteral("INSERT INTO topic_figures SELECT topic, count(*), sum(result = 'won'), "
                                     "coalesce(max(CASE WHEN result = 'won' THEN points END), 0) FROM games "
                                     "GROUP BY topic"))
            && q.exec(QStringLiteral("INSERT INTO result_figures SELECT result, strikes, count(*) FROM games "
                                     "GROUP BY result, strikes"));
        if (!figures)
            qFatal("fill failed");
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("fill"));
}

void recordOneGame(int rounds)
{
    ProgramFolder folder;
    FakePlatform platform;
    SharedState state = folder.state();
    StatsKeeper keeper(folder.path(), platform, state);
    for (int i = 0; i < 1000; ++i)  // a record in use, its file open
        keeper.record(aGame(i));
    std::vector<double> record, settings;
    for (int i = 0; i < rounds; ++i) {
        record.push_back(timed([&] { keeper.record(aGame(i)); }));
        settings.push_back(timed([&] { eSaveConfig(state, platform); }));
    }
    const double r = median(record), s = median(settings);
    std::printf("record one game: %.3f ms (median of %d); settings save: %.3f ms; ratio %.2f\n", r, rounds, s, r / s);
}

double openWindow(ArcadeProgram &app, ScreenId id)
{
    const double ms = timed([&] {
        app.program.showScreen(id);
        app.program.screen(id)->grab();  // its first paint
    });
    app.program.closeScreen(id);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

void openStatsWindow(int rounds, int games)
{
    ArcadeProgram app(plainTopics(1));
    if (games > 0)
        fillRecord(app.folder.file(kStatsFile), games);
    // The first opening in a run also opens the file.
    const double first = openWindow(app, ScreenId::Stats);
    std::vector<double> stats, menu, queries;
    StatsStore *store = app.program.records().store();
    for (int i = 0; i < rounds; ++i) {
        stats.push_back(openWindow(app, ScreenId::Stats));
        menu.push_back(openWindow(app, ScreenId::Menu));
        queries.push_back(timed([&] {
            store->summary();
            store->topics();
        }));
    }
    // The opening alone, as a second game on the folder would open it: its check reads the
    // whole file.
    std::vector<double> opening;
    for (int i = 0; i < rounds; ++i) {
        StatsStore again(app.folder.file(kStatsFile));
        opening.push_back(timed([&] { again.open(); }));
    }
    const double st = median(stats), me = median(menu);
    std::printf("statistics window, %d games: first %.1f ms (budget 50 ms), then %.1f ms (median of %d); its queries "
                "%.1f ms; opening the record %.1f ms; main menu %.1f ms; ratio window / menu %.2f\n",
                store->summary().games, first, st, rounds, median(queries), median(opening), me, st / me);
}

}  // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, QString::fromLocal8Bit(argv[1]).toInt()) : 31;
    recordOneGame(rounds * 10);
    openStatsWindow(rounds, 100000);
    openStatsWindow(rounds, 0);
    return 0;
}

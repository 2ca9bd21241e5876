// Any bytes as the record of games: the store either refuses them, leaving the file exactly as
// it was, or takes them as a record whose figures read, whose games walk, and which keeps a new
// game, counted once; anything else it meets later is said as damage. Links the record's room (Qt SQL). Inputs up to 64 KiB (fuzz_stats_file.options)
// so that a whole record the game made fits.

#include "fuzz_support.h"
#include "records/stats_store.h"

#include <QCoreApplication>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Qt SQL finds its SQLite driver through the application's plugin paths.
    static int argc = 1;
    static char name[] = "fuzz_stats_file";
    static char *argv[] = {name, nullptr};
    static QCoreApplication *app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    Q_UNUSED(app);

    const QString path = QDir(qx::fuzz::freshFolder()).filePath(qx::kStatsFile);
    const QByteArray bytes = qx::fuzz::bytes(data, size);
    qx::fuzz::writeFile(path, bytes);
    qx::StatsStore store(path);
    const qx::StatsStore::Problem problem = store.open();
    if (problem != qx::StatsStore::Problem::None) {
        QX_FUZZ_CHECK(!store.isOpen());
        store.close();
        QFile file(path);
        QX_FUZZ_CHECK(file.open(QIODevice::ReadOnly) && file.readAll() == bytes);
        return 0;
    }
    // What quick_check does not see (rowids out of order within a page: found here) is met by a
    // later statement; it must then be said as damage, which sets the file aside, and never
    // pass as a wrong figure or a game kept twice or not at all.
    qx::StatsStore::Problem read = qx::StatsStore::Problem::None;
    const int before = store.summary(&read).games;
    store.topics(&read);
    int walked = 0;
    const bool walks = store.forEachGame([&walked](const qx::FinishedGame &) { return ++walked; });
    QX_FUZZ_CHECK(read == qx::StatsStore::Problem::None || read == qx::StatsStore::Problem::Damaged);
    if (read != qx::StatsStore::Problem::None || !walks)
        return 0;
    qx::FinishedGame game;
    game.result = qx::GameResult::Won;
    const qx::StatsStore::Problem written = store.record(game);
    QX_FUZZ_CHECK(written == qx::StatsStore::Problem::None || written == qx::StatsStore::Problem::Damaged);
    if (written == qx::StatsStore::Problem::None)
        QX_FUZZ_CHECK(store.summary().games == before + 1);
    return 0;
}

// Any bytes as the record of games: the store either opens them and keeps a new game in them,
// or says why not and leaves the file exactly as it was. Links the record's room (Qt SQL).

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
    qx::StatsStore::Problem read = qx::StatsStore::Problem::None;
    const int before = store.summary(&read).games;
    if (read != qx::StatsStore::Problem::None)
        return 0;  // damage deeper in the file than the opening reads: said when it is met
    qx::FinishedGame game;
    game.result = qx::GameResult::Won;
    if (store.record(game) == qx::StatsStore::Problem::None)
        QX_FUZZ_CHECK(store.summary().games == before + 1);
    return 0;
}

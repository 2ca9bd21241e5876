/*
 * Prints the record of finished games as a report or exports it as CSV. runStats() reads the
 * summary and topics even for an export, so a record that cannot be read is reported before the
 * CSV file is touched. It then closes its store, and writeStatsCsv() opens one of its own.
 */
#include "records/stats_command.h"

#include "core/stats_report.h"
#include "core/text_file.h"
#include "records/stats_keeper.h"

#include <QDir>
#include <QTextStream>

namespace qx {

namespace {

QString text(bool english, const char *spanish, const char *englishText)
{
    return QString::fromUtf8(english ? englishText : spanish);
}

// Written in pieces: a long history is not held twice in memory.
constexpr int kRowsPerWrite = 1000;

}  // namespace

bool writeStatsCsv(const QString &path, const QString &csvFile, int *written)
{
    StatsStore store(path);
    if (store.openToRead() != StatsStore::Problem::None)
        return false;
    const std::unique_ptr<SaveFile> file = saveFileAt(csvFile);
    if (!file->open())
        return false;
    QString chunk = csvLine(csvHeader());
    int rows = 0;
    bool ok = store.forEachGame([&](const FinishedGame &game) {
        chunk += csvLine(csvFields(game));
        // With 2500 games, pieces are written after rows 1000 and 2000, and the last 500 wait for
        // the write after the loop.
        if (++rows % kRowsPerWrite)
            return true;
        const bool done = file->write(chunk.toUtf8());
        chunk.clear();
        return done;
    });
    // Each step runs only if the ones before it succeeded, so an incomplete export is cancelled
    // and never committed.
    ok = ok && file->write(chunk.toUtf8()) && file->flush() && file->commit();
    if (!ok)
        file->cancel();
    // Set after a failure too: it counts the rows visited, not those that reached the file.
    if (written)
        *written = rows;
    return ok;
}

int runStats(const QString &folder, const QString &csvFile, bool english, QTextStream &out, QTextStream &err)
{
    const QString path = QDir(folder).filePath(kStatsFile);
    StatsStore store(path);
    StatsStore::Problem problem = store.openToRead();
    StatsSummary summary;
    QVector<TopicFigures> topics;
    if (problem == StatsStore::Problem::None) {
        summary = store.summary(&problem);
        topics = store.topics(&problem);
    }
    if (problem != StatsStore::Problem::None) {
        // Both values go into a single arg() call, so a "%2" inside the path is not taken for a
        // placeholder.
        err << text(english, "No se puede leer el registro de partidas \"%1\": %2.\n",
                    "The record of games \"%1\" cannot be read: %2.\n")
                   .arg(QDir::toNativeSeparators(path), statsReasonText(problem, english));
        return 1;
    }
    if (csvFile.isEmpty()) {
        out << statsReport(summary, topics, english);
        return 0;
    }
    store.close();
    int written = 0;
    if (!writeStatsCsv(path, csvFile, &written)) {
        err << text(english, "No se pudo escribir \"%1\".\n", "Could not write \"%1\".\n").arg(csvFile);
        return 1;
    }
    out << text(english, "%1 partidas escritas en \"%2\".\n", "%1 games written to \"%2\".\n").arg(written).arg(csvFile);
    return 0;
}

}  // namespace qx

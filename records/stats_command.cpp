/*
 * Reports the recorded games from the command line, as a text summary or as CSV to a file or
 * standard output. runStats() first has csvTargetRefusal() judge the destination, then opens the
 * record and reads its figures, so a refused target or an unreadable record shows before any CSV
 * goes out. The rows then flow from StatsStore::forEachGame through one chunk buffer into a sink,
 * which writes to a SaveFile or a text stream.
 */
#include "records/stats_command.h"

#include "core/stats_report.h"
#include "core/text_file.h"
#include "core/view_scale.h"
#include "records/stats_keeper.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qx {

namespace {

QString text(bool english, const char *spanish, const char *englishText)
{
    return QString::fromUtf8(english ? englishText : spanish);
}

// Written in pieces: a long history is not held twice in memory.
constexpr int kRowsPerWrite = 1000;

const QString kStandardOutput = QStringLiteral("-");

// The files the game keeps at the top of the player's folder, and its topic folders.
const QStringList &gameFiles()
{
    // The -wal and -shm names are the companions SQLite keeps beside a database; overwriting them
    // could damage the record as much as overwriting the record itself.
    static const QStringList files{kStatsFile,
                                   kStatsFile + QStringLiteral("-wal"),
                                   kStatsFile + QStringLiteral("-shm"),
                                   QStringLiteral("QX-Config.ini"),
                                   kViewScaleFile,
                                   QStringLiteral("English.txt"),
                                   QStringLiteral("Color.txt"),
                                   QStringLiteral("Pic.jpg"),
                                   QStringLiteral("QX-Manual.txt")};
    return files;
}
const QString kTopicFolders[] = {QStringLiteral("Temas"), QStringLiteral("Topics")};

bool sameFile(const struct stat &a, const QString &path)
{
    struct stat b {};
    // Inode numbers repeat across file systems, so device and inode have to match together. stat()
    // follows links, and a path that does not exist counts as a different file.
    return ::stat(QFile::encodeName(path).constData(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// By what the name leads to, not how it is spelt: a link or a second hard link to the record
// is the record, and a name of the game's that does not exist yet is still the game's.
bool isGameFile(const QString &folder, const QString &target, const struct stat *file)
{
    const QDir root(folder);
    // Catches hard links: one called copy.csv to the record shares its inode, though its name and
    // folder tell nothing.
    for (const QString &name : gameFiles()) {
        if (file && sameFile(*file, root.filePath(name)))
            return true;
    }
    const QFileInfo given(target);
    // canonicalFilePath() is empty for a file that does not exist, so for a new one the folder
    // alone is resolved and the name is taken as given. A new QX-Config.ini named through a link
    // to the game's folder is thus still recognised.
    const QString in = file ? QFileInfo(given.canonicalFilePath()).path() : QFileInfo(given.path()).canonicalFilePath();
    const QString name = file ? QFileInfo(given.canonicalFilePath()).fileName() : given.fileName();
    // The record's kept copies (QX-Stats.damaged-….sqlite) and every file in a topic folder.
    if (in == QFileInfo(folder).canonicalFilePath()
        && (gameFiles().contains(name) || name.startsWith(QStringLiteral("QX-Stats."))))
        return true;
    for (const QString &topics : kTopicFolders) {
        if (in == QFileInfo(root.filePath(topics)).canonicalFilePath())
            return true;
    }
    return false;
}

}  // namespace

QString csvTargetRefusal(const QString &folder, const QString &csvFile, bool english)
{
    if (csvFile == kStandardOutput)
        return QString();
    const QByteArray name = QFile::encodeName(csvFile);
    struct stat file {};
    const QString gameFile = text(english, "es un archivo del juego (el registro, los ajustes o un tema)",
                                  "it is one of the game's files (the record, the settings or a topic)");
    if (::stat(name.constData(), &file) != 0) {
        if (QFileInfo(csvFile).isSymLink())
            return text(english, "es un enlace a un archivo que no existe", "it is a link to a file that does not exist");
        // A new file: the folder decides, when it is written.
        return isGameFile(folder, csvFile, nullptr) ? gameFile : QString();
    }
    if (S_ISDIR(file.st_mode))
        return text(english, "es una carpeta", "it is a folder");
    if (!S_ISREG(file.st_mode))
        return text(english, "no es un archivo normal (una FIFO, un dispositivo…)",
                    "it is not a regular file (a FIFO, a device…)");
    if (isGameFile(folder, csvFile, &file))
        return gameFile;
    // The effective user's permission, as open() would judge it.
    if (::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) != 0)
        return text(english, "no tienes permiso para escribirlo", "you may not write it");
    return QString();
}

bool writeStatsCsv(const StatsStore &store, const std::function<bool(const QByteArray &)> &sink, int *written)
{
    // The header is in the first piece, so a history with no games still gives its header line.
    // 2500 games reach the sink as 1000, 1000 and 500 rows; with exactly 1000 the last call gets
    // an empty piece.
    QString chunk = csvLine(csvHeader());
    int rows = 0;
    bool ok = store.forEachGame([&](const FinishedGame &game) {
        chunk += csvLine(csvFields(game));
        // A nonzero remainder means the piece is not full yet, so reading goes on without a write.
        if (++rows % kRowsPerWrite)
            return true;
        const bool done = sink(chunk.toUtf8());
        chunk.clear();
        return done;
    });
    ok = ok && sink(chunk.toUtf8());
    // Set on failure too, when it may count rows the sink refused; rely on it only with a true
    // return.
    if (written)
        *written = rows;
    return ok;
}

bool writeStatsCsv(const QString &path, const QString &csvFile, int *written)
{
    StatsStore store(path);
    if (store.openToRead() != StatsStore::Problem::None)
        return false;
    const std::unique_ptr<SaveFile> file = saveFileAt(csvFile);
    if (!file->open())
        return false;
    // Each step runs only if the ones before it succeeded, so commit() is not reached after a
    // failed read, write or flush; cancel() then gives the new content up.
    const bool ok = writeStatsCsv(store, [&file](const QByteArray &bytes) { return file->write(bytes); }, written)
        && file->flush() && file->commit();
    if (!ok)
        file->cancel();
    return ok;
}

namespace {

// The count goes to standard error, out of the way of the CSV; a write that fails (a closed
// pipe, a full disk) shows in the stream's status once flushed.
int csvToStandardOutput(const StatsStore &store, bool english, QTextStream &out, QTextStream &err)
{
    int written = 0;
    const bool ok = writeStatsCsv(store, [&out](const QByteArray &bytes) {
        // Pieces end at row ends, so no multi-byte character is split between two of them.
        // Flushing each one brings a failure into status() at once, and the false returned ends
        // the export.
        out << QString::fromUtf8(bytes);
        out.flush();
        return out.status() == QTextStream::Ok;
    }, &written);
    if (!ok) {
        err << text(english, "No se pudo escribir en la salida estándar.\n", "Could not write to standard output.\n");
        return 1;
    }
    err << text(english, "%1 partidas escritas en la salida estándar.\n", "%1 games written to standard output.\n")
               .arg(written);
    return 0;
}

}  // namespace

int runStats(const QString &folder, const QString &csvFile, bool english, QTextStream &out, QTextStream &err)
{
    const QString path = QDir(folder).filePath(kStatsFile);
    const QString shownCsv = QDir::toNativeSeparators(csvFile);
    const QString refusal = csvFile.isEmpty() ? QString() : csvTargetRefusal(folder, csvFile, english);
    if (!refusal.isEmpty()) {
        err << text(english, "No se escribe \"%1\": %2.\n", "Not written to \"%1\": %2.\n").arg(shownCsv, refusal);
        return 1;
    }
    StatsStore store(path);
    StatsStore::Problem problem = store.openToRead();
    StatsSummary summary;
    QVector<TopicFigures> topics;
    if (problem == StatsStore::Problem::None) {
        // Read even when CSV is asked for: a record whose figures cannot be read is reported
        // before the target is touched.
        summary = store.summary(&problem);
        topics = store.topics(&problem);
    }
    if (problem != StatsStore::Problem::None) {
        err << text(english, "No se puede leer el registro de partidas \"%1\": %2.\n",
                    "The record of games \"%1\" cannot be read: %2.\n")
                   .arg(QDir::toNativeSeparators(path), statsReasonText(problem, english));
        return 1;
    }
    if (csvFile.isEmpty()) {
        out << statsReport(summary, topics, english);
        return 0;
    }
    if (csvFile == kStandardOutput)
        return csvToStandardOutput(store, english, out, err);
    int written = 0;
    // writeStatsCsv() opens the record by path itself, so this handle is closed first; the
    // standard output branch above still needs it open.
    store.close();
    if (!writeStatsCsv(path, csvFile, &written)) {
        err << text(english, "No se pudo escribir \"%1\".\n", "Could not write \"%1\".\n").arg(shownCsv);
        return 1;
    }
    out << text(english, "%1 partidas escritas en \"%2\".\n", "%1 games written to \"%2\".\n").arg(written).arg(csvFile);
    return 0;
}

}  // namespace qx

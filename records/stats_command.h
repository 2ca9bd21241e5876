#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QTextStream;

namespace qx {

class StatsStore;

// `quorvix --stats [--csv FILE]`, without a window: the summary and the table of topics on
// standard output, or the whole history as CSV (UTF-8, a header row) into FILE ("-": standard
// output). The record is only read: a file that cannot be read is said on standard error and
// left as it is. Returns the exit status: 0 done, 1 the record or the CSV file failed.
int runStats(const QString &folder, const QString &csvFile, bool english, QTextStream &out, QTextStream &err);

// Why FILE may not take the history, in a few words, or empty when it may. Judged as cp
// judges a destination: an existing file must be a regular file the user may write (its
// permissions, not only the folder's write bit, which is all a rename needs); never a folder,
// a FIFO, a device or a link to nothing; and never a file the game keeps in `folder` (the
// record and its copies, the settings, the topics), whatever the name it is reached by.
QString csvTargetRefusal(const QString &folder, const QString &csvFile, bool english);

// The history of an open store as CSV, handed to `sink` a piece at a time; false when a read
// or the sink fails. *written: the games handed over.
bool writeStatsCsv(const StatsStore &store, const std::function<bool(const QByteArray &)> &sink, int *written);

// Writes the history of the record at `path` into csvFile atomically; false when either fails.
bool writeStatsCsv(const QString &path, const QString &csvFile, int *written);

}  // namespace qx

#pragma once

#include <QString>

class QTextStream;

namespace qx {

// `quorvix --stats [--csv FILE]`, without a window: the summary and the table of topics on
// standard output, or the whole history as CSV (UTF-8, a header row) into FILE. The record is
// only read: a file that cannot be read is said on standard error and left as it is.
// Returns the exit status: 0 done, 1 the record or the CSV file failed.
int runStats(const QString &folder, const QString &csvFile, bool english, QTextStream &out, QTextStream &err);

// Writes the history of the record at `path` into csvFile; false when either fails.
bool writeStatsCsv(const QString &path, const QString &csvFile, int *written);

}  // namespace qx

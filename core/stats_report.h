#pragma once

#include "core/game_record.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace qx {

// The figures in words, in Spanish or English: what `--stats` prints and what a screen
// reader reads from the statistics window.

// "Partidas: 12", "Victorias: 9", ... one line per figure.
QStringList summaryLines(const StatsSummary &summary, bool english);
// The chart in words: "Victorias con 0 errores: 3; con 1: 2; ... (la última partida: 1)".
QString distributionText(const StatsSummary &summary, bool english);
// A table of topics for a terminal: a heading row, then one row per topic, in columns.
QStringList topicTableLines(const QVector<TopicFigures> &topics, bool english);
// The whole report of `--stats`.
QString statsReport(const StatsSummary &summary, const QVector<TopicFigures> &topics, bool english);

// ---- the history as CSV (RFC 4180: comma separated, CR LF, fields quoted when needed) ----

QStringList csvHeader();
QStringList csvFields(const FinishedGame &game);
// One record and its line end. A text field that a spreadsheet would take for a formula
// (beginning with = + - @ or a tab; or an apostrophe, so that reading takes exactly one off) is written with a leading apostrophe.
QString csvLine(const QStringList &fields);
// Splits CSV text into its records; a field may hold commas, quotes and line breaks.
QVector<QStringList> parseCsv(const QString &text);
// A game back from the fields csvFields wrote; false when they are not such fields.
bool gameFromCsvFields(const QStringList &fields, FinishedGame *game);

}  // namespace qx

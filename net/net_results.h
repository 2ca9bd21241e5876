#pragma once

#include "net/net_host.h"

#include <QStringList>

// The host's round table as text: one row per player, a column per round and the total, as
// CSV for a spreadsheet and as the cells of the host's window.

namespace qx {

QString resultCell(const RoundResult &r, bool english);
// Rounds won and the time they took.
struct PlayerTotal {
    int won = 0;
    qint64 usedMs = 0;
};
PlayerTotal playerTotal(const PlayerRecord &player);
QString secondsText(qint64 ms);

// Every field quoted; a field a spreadsheet would take for a formula (= + - @ and more) gets an
// apostrophe before it, so a player's name can never run as one.
QStringList resultsCsv(const std::vector<PlayerRecord> &players, int rounds, bool english);

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QStringList>

namespace qx {

class Platform;

// QX-Config.ini: eleven decimal numbers, one setting per line (see settingsLines for the order).

// The 11 lines that the writers put in the file, from the shared state.
QStringList settingsLines(const SharedState &s);

// Writes the settings file from the shared state; on failure beeps and returns false, the
// state keeping its values.
bool eSaveConfig(SharedState &s, Platform &platform);

// Creates the settings file with the defaults when it is missing (start-up); the file is
// not read when it exists.
void eCreateDefaultSettings(SharedState &s, Platform &platform);

// The settings screen's writer: takes over its four check marks, then writes as eSaveConfig.
struct SettingsChecks {
    bool wikipedia = false, hardScore = false, infiniteScore = false, againstClock = false;
};
bool eSaveData(SharedState &s, Platform &platform, const SettingsChecks &checks);

// The number on a settings line: the leading decimal number after leading blanks (an optional
// sign, digits, an optional point and more digits, as the game has always read them), 0 when the
// line does not start with one. Not rounded; infinite when too large for a double, 0 when too
// small for one.
double settingsNumber(const QString &line);

// Rounds a settings number to the nearest integer, halves to even. False when the result does
// not fit a signed 16-bit integer.
bool toInteger(double value, Integer *out);

// The game screen's reader, run once per program run while gSettingsLoaded is False. The way
// it starts with is manual, or, once the settings screen has been opened in this run, the way
// on line 9 when that is 0-4.
void eLoadDataGame(SharedState &s, Platform &platform);

// The settings screen's reader. It never sets an option False; its failure path (also a
// design outside 0-3) sets the defaults, marks the Wikipedia option and rewrites the file
// with the screen's check marks, which it may change and so takes by pointer. On success the
// marks are left alone: the screen sets them from the state afterwards. A way on line 9 outside
// 0-4 reads as manual (0), as the game screen's reader makes it.
// Returns false when the failure path ran.
bool eLoadDataOptions(SharedState &s, Platform &platform, SettingsChecks *checks);

}  // namespace qx

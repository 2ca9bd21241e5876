#pragma once

#include <QString>

// The arithmetic of the game clock as functions of plain values: the allowance a phrase gets,
// one second off the countdown and the text the top bar shows. FrmGame applies them to its
// labels and timer (clock.cpp).

namespace qx {

struct ClockTime {
    int minutes = 0;
    int seconds = 0;  // 0-59
    bool isZero() const { return minutes == 0 && seconds == 0; }
    bool operator==(const ClockTime &o) const { return minutes == o.minutes && seconds == o.seconds; }
};

// The allowance in whole seconds for a phrase of `characters` characters (blanks included):
// short phrases get long, because few letters leave few clues, and long ones get long, because
// there is more to type; tripled when the letters are hidden. A phrase never has fewer than one
// character; a smaller count is taken as one rather than divided by.
int clockAllowance(int characters, bool hiddenLetters);

// Whole minutes and the seconds within the minute.
ClockTime clockTime(int totalSeconds);

// One second less; 0:00 stays 0:00.
ClockTime clockStep(ClockTime time);

// "1:05": minutes, a colon, two-digit seconds.
QString clockText(ClockTime time);

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QString>

// The rules of one round that are plain arithmetic: which letter the first-letter option gives
// away, the clock's allowance and countdown, and the points a round earns. The round model
// (core/round.h) applies them; the game screen shows what they give.

namespace qx {

// ---- help letter ----
struct HelpChoice {
    enum Refusal { None, TooShort, AllRepeat };
    QString letter;  // one folded character, empty when refused
    Refusal refusal = None;
};

// `phrase` is the game's folded phrase (its length decides "too short", blanks included);
// `board` is the board text as laid out, whose characters are searched in reading order with
// accents folded and blanks left out.
HelpChoice chooseHelpLetter(const QString &phrase, const QString &board);

// ---- clock ----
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

// ---- points ----
// Rounds to the nearest whole number, a half to the even neighbour (2.5 → 2, 3.5 → 4).
Number roundHalfEven(Number x);

// What the points of an ended game depend on.
struct GameOutcome {
    bool victory = false;
    int letters = 0;   // letter slots of the phrase (digits count)
    int revealed = 0;  // letter slots revealed when the game ended
    int mistakes = 0;
    bool hardScore = false;
    bool helpUsed = false;
    bool hintShown = false;  // the phrase's hint was looked at: it costs what the help letter does
    int secondsLeft = 0;  // on the clock; 0 without it
    bool answerWritten = false;  // the answer was written with less than half revealed
};

// The points of the game: negative after a death, positive after a victory; whole numbers,
// each step rounded as the score has always been rounded (down toward minus infinity, the help
// deduction to the nearest).
Long gamePoints(const GameOutcome &game);

}  // namespace qx

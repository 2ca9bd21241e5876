#pragma once

#include "core/shared_state.h"

#include <QString>

// The arithmetic of the score, as functions of plain values: the points of a game, one step
// of the count toward the new score and one step of the low-score pulse. FrmGame applies them
// to its labels and timers (scoring.cpp).

namespace qx {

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

// One tick of the score counter: ten points at a time while the target is at least fifty away,
// then one at a time. Only an ended game (state 2 counts down, state 3 up) moves the score.
struct CountStep {
    Number score = 0;
    bool finished = false;  // the score had reached the target: the counter stops
};
CountStep countStep(Number score, Number target, int gameState);

// The score label's text for a score (the infinite score is the counter's own business).
QString scoreText(Number score, bool english);
QString infiniteScoreText(bool english);

// One tick of the pulse of a low score: the ink walks between the light button colour and
// red in steps of RGB(5, 25, 25) on the packed value, resting at each end.
// bloodUp is the form's fBloodUp: false while the ink brightens, true while it darkens.
struct PulseStep {
    Long ink = 0;
    bool bloodUp = false;
    int interval = 100;  // the timer's next interval
    bool stop = false;   // the score is above 500: back to the button colour and stop
};
PulseStep pulseStep(Number score, Long ink, bool bloodUp, Long buttonColour, Long redColour);

}  // namespace qx

#pragma once

#include "core/round_rules.h"
#include "core/shared_state.h"

#include <QString>

// The arithmetic of the score shown, as functions of plain values (the points of a game are a
// rule of the round, core/round_rules.h): one step of the count toward the new score and one
// step of the low-score pulse. FrmGame applies them
// to its labels and timers (scoring.cpp).

namespace qx {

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

// The game clock: the allowance set when a game starts, the countdown driven by the time of
// day, and the death at 0:00.

#include "game/clock.h"

#include "core/platform.h"
#include "game/announce.h"
#include "game/frm_game.h"

#include <QAction>

namespace qx {


void FrmGame::connectClockHandlers()
{
    connect(&tmrTime, &QTimer::timeout, this, &FrmGame::tmrTime_Timer);
    connect(lblClock, &Label::changed, this, &FrmGame::lblClock_Change);
}

void FrmGame::ePutSomeTime(int characters)
{
    // The hidden-letters tick is read once here, so toggling it during the game leaves the
    // running clock alone.
    const ClockTime time = clockTime(clockAllowance(characters, mHide->isChecked()));
    fClockMin = Integer(time.minutes);
    fClockSec = Integer(time.seconds);
    lblTime->setCaption(clockText(time));
    lblTime->show();
    tmrTime.start();
}

void FrmGame::tmrTime_Timer()
{
    // Only a new second changes the caption, and only a change moves the clock; so a sound
    // that held the timers for longer still costs a single second.
    lblClock->setCaption(platform().currentTime().toString(QStringLiteral("HH:mm:ss")));
}

void FrmGame::lblClock_Change()
{
    // Only a game in play can run out of time. The tour message at a game's end is a modal
    // box behind which the sampler keeps ticking until eFinalStep stops it; reaching 0:00 then
    // would end the same game a second time (scored and counted twice, a second tour step).
    if (!tmrTime.isActive() || state().gState != 1)
        return;
    ClockTime time{fClockMin, fClockSec};
    if (!time.isZero()) {
        time = clockStep(time);
        fClockMin = Integer(time.minutes);
        fClockSec = Integer(time.seconds);
        lblTime->setCaption(clockText(time));
        announceClock(*this, time.minutes * 60 + time.seconds);
    }
    // Declared in the same step that reaches 0:00, so the clock never shows less.
    if (time.isZero()) {
        state().gState = 2;
        eFinalStep();
    }
}

}  // namespace qx

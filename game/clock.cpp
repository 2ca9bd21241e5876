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
    connect(&m_round, &Round::clockChanged, this, &FrmGame::showClock);
}

void FrmGame::ePutSomeTime(int characters)
{
    // The hidden-letters tick is read once here, so toggling it during the game leaves the
    // running clock alone.
    m_round.startClock(clockAllowance(characters, mHide->isChecked()));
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
    const bool running = m_round.secondsLeft() > 0;
    m_round.tick();
    if (running)
        announceClock(*this, m_round.secondsLeft());
    // Declared in the same step that reaches 0:00, so the clock never shows less.
    if (m_round.state() == Round::Lost) {
        state().gState = 2;
        eFinalStep();
    }
}

void FrmGame::showClock(int secondsLeft)
{
    const ClockTime time = clockTime(secondsLeft);
    fClockMin = Integer(time.minutes);
    fClockSec = Integer(time.seconds);
    lblTime->setCaption(clockText(time));
}

}  // namespace qx

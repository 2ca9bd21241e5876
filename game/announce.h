#pragma once

#include <QString>

// The game screen as a screen reader presents it: the roles and names of its controls in the
// game's language, the board and the strikes read as a player would say them, and the
// changes a sighted player sees at once (a letter found, a strike, the end of a game, the
// clock's last seconds), said through the focused control (ui/accessibility.h).

namespace qx {

class FrmGame;
}  // namespace qx

class QAction;

namespace qx {

// The load step's part: roles and names of every control.
void nameGameControls(FrmGame &g);

// The names of the board and of the strikes from what the screen shows now.
void updateBoardName(FrmGame &g);
void updateStrikesName(FrmGame &g);

void announceReveal(FrmGame &g, const QString &letter);
void announceRepeat(FrmGame &g, const QString &letter);
void announceStrike(FrmGame &g, const QString &letter);
void announceEnd(FrmGame &g);
// A new game: its topic, letters and words, strikes allowed and clock.
void announceStart(FrmGame &g);
// The whole game on demand (F5): board, letters tried, strikes left, score, clock.
void announceState(FrmGame &g);
// A menu item a shortcut switched (Ctrl+L, Ctrl+R...): its text and its new state.
void announceMenuItem(FrmGame &g, const QAction *item);
// The score once its count after a game has ended.
void announceScore(FrmGame &g);
void announceClock(FrmGame &g, int secondsLeft);
// The status label's new text, said as it reads (a round across computers that lost its host).
void announceStatus(FrmGame &g);

// The game menu's speech setting: ticked from the player's file (off without one), and each
// change saved there, handed to the platform's speaker and said.
void connectSpeechItem(FrmGame &g, QAction *item);

}  // namespace qx

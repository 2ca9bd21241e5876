#pragma once

class QKeyEvent;

// The arrow keys across the on-screen keyboard, for a player who does not see it: left and
// right along a row, up and down to the key above or below. A used key is hidden and can take
// no focus, but it stays a stop: the keyboard frame takes the focus and the key is said as
// used ("B, usada"), so the rows keep their shape and the key is not pressed again.

namespace qx {

class FrmGame;

// True when the key was an arrow that moved across the keys (the focus was on one of them,
// or on a used one).
bool moveAcrossKeys(FrmGame &g, const QKeyEvent *event);

}  // namespace qx

// Call points of the game screen whose rules belong to the keyboard, figure, game end and
// sound files. Each definition here only keeps the screen linking until its
// owner writes the real one in its own file; the owner deletes it from here in the same commit.

#include "game/frm_game.h"

namespace qx {


}  // namespace qx

#include "app/program.h"

#include "game/frm_game.h"
#include "ui/screen.h"

// Which screens exist: one line per screen. A screen not listed yet is simply not opened.

namespace qx {

Screen *Program::create(ScreenId id)
{
    switch (id) {
    case ScreenId::Game: return new FrmGame(*this);
    default:
        return nullptr;
    }
}

// The screens' accessors, defined beside their screens' case above as each screen arrives:
//   FrmStart &Program::frmStart() { return static_cast<FrmStart &>(*load(ScreenId::Start)); }
FrmGame &Program::frmGame() { return static_cast<FrmGame &>(*load(ScreenId::Game)); }

}  // namespace qx

#include "app/program.h"

#include "game/frm_game.h"
#include "screens/frm_inventor.h"
#include "screens/frm_menu.h"
#include "screens/frm_options.h"
#include "screens/frm_start.h"
#include "screens/frm_word1.h"
#include "screens/frm_word2.h"
#include "ui/screen.h"

// Which screens exist: one line per screen. A screen not listed yet is simply not opened.

namespace qx {

Screen *Program::create(ScreenId id)
{
    switch (id) {
    case ScreenId::Start: return new FrmStart(*this);
    case ScreenId::Menu: return new FrmMenu(*this);
    case ScreenId::Game: return new FrmGame(*this);
    case ScreenId::Word1: return new FrmWord1(*this);
    case ScreenId::Word2: return new FrmWord2(*this);
    case ScreenId::Inventor: return new FrmInventor(*this);
    case ScreenId::Options: return new FrmOptions(*this);
    default:
        return nullptr;
    }
}

// The screens' accessors, defined beside their screens' case above as each screen arrives.
FrmStart &Program::frmStart() { return static_cast<FrmStart &>(*load(ScreenId::Start)); }
FrmMenu &Program::frmMenu() { return static_cast<FrmMenu &>(*load(ScreenId::Menu)); }
FrmGame &Program::frmGame() { return static_cast<FrmGame &>(*load(ScreenId::Game)); }
FrmWord1 &Program::frmWord1() { return static_cast<FrmWord1 &>(*load(ScreenId::Word1)); }
FrmWord2 &Program::frmWord2() { return static_cast<FrmWord2 &>(*load(ScreenId::Word2)); }
FrmInventor &Program::frmInventor() { return static_cast<FrmInventor &>(*load(ScreenId::Inventor)); }
FrmOptions &Program::frmOptions() { return static_cast<FrmOptions &>(*load(ScreenId::Options)); }

}  // namespace qx

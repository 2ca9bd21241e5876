#include "app/program.h"

#include "ui/screen.h"

// Which screens exist: one line per screen. A screen not listed yet is simply not opened.

namespace qx {

Screen *Program::create(ScreenId id)
{
    switch (id) {
    default:
        return nullptr;
    }
}

// The screens' accessors, defined beside their screens' case above as each screen arrives:
//   FrmStart &Program::frmStart() { return static_cast<FrmStart &>(*load(ScreenId::Start)); }

}  // namespace qx

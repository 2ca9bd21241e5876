#pragma once

#include <QIcon>

namespace qx {

// The game's icon, the same drawing as the installed one, from the embedded PNGs (no SVG
// plugin needed). Every window and the About box show it.
QIcon gameIcon();

}  // namespace qx

#pragma once

#include "core/shared_state.h"

class QWidget;

namespace qx {

class Platform;

// F6 on the game screen and the topic selection: the player's word lists chosen in a file
// chooser at the system's word-list folder, imported as --import does, the store reloaded and
// the report shown in a window of the game over owner. True when the player chose files.
bool importWordListsInGame(QWidget *owner, SharedState &s, Platform &platform);

}  // namespace qx

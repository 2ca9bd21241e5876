// Call points of the game screen whose rules belong to selection.cpp. Each definition here only
// keeps the screen linking until selection.cpp defines it; its owner deletes it from here then.

#include "game/frm_game.h"

namespace qx {

void FrmGame::eActivateAuto() {}
void FrmGame::eCheckOthers() {}
void FrmGame::eChoiceTopicAutomatic(Integer) {}
void FrmGame::connectSelectionHandlers() {}

}  // namespace qx

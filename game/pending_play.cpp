// Call points of the game screen whose rules belong to the keyboard, figure, game end, help
// letter, clock and sound files. Each definition here only keeps the screen linking until its
// owner writes the real one in its own file; the owner deletes it from here in the same commit.

#include "game/frm_game.h"

#include <QKeyEvent>

namespace qx {

void FrmGame::eLoadSounds() {}
void FrmGame::eActiveSound() {}
void FrmGame::ePutItHangman() {}
void FrmGame::eResetHangman() {}
void FrmGame::eHelpLetter() {}
void FrmGame::ePutSomeTime(int) {}
QString FrmGame::ePutWhere() { return QString(); }
void FrmGame::connectPlayHandlers() {}

// Until the keyboard's own handlers exist, only the keys of the menu and the play button act.
bool FrmGame::formKeyDown(QKeyEvent *event)
{
    if (selectionKeyDown(event))
        return true;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ePlayButton();
        return true;
    case Qt::Key_F2:
        mBack_Click();
        return true;
    case Qt::Key_F3:
        mReboot_Click();
        return true;
    case Qt::Key_Menu:
        showGameMenu(mapToGlobal(rect().center()));
        return true;
    default:
        return false;
    }
}

bool FrmGame::formKeyPress(QKeyEvent *event)
{
    if (!lblFinder[0]->isHidden() && event->text() == QLatin1String("?"))
        lblFinder_Click(0);
    return true;
}

}  // namespace qx

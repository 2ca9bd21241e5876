/*
 * Passes the game screen's input to a screen on top and back, and builds the OK bar from one shape
 * and two labels.
 */
#include "screens/phrase_screen.h"

#include "ui/accessibility.h"
#include "ui/make_controls.h"
#include "ui/screen.h"

namespace qx {

void holdGameScreenInput(WindowHost &host, Screen *screen)
{
    Screen *game = host.screen(ScreenId::Game);
    if (!game)
        return;
    // The holder is changed before the window is activated, so the game screen no longer has one
    // when the keys come back to it.
    game->setInputHolder(screen);
    if (!screen && game->isVisible())
        game->activateWindow();
}

OkButton makeOkButton(Screen *screen, const QRect &face, const QRect &caption, const QRect &hitArea,
                      std::function<void()> onClick)
{
    OkButton ok;
    ok.shpOk = makeShape(screen, QStringLiteral("shpOk"), -1, Shape::RoundedRectangle, face, rgb(250, 30, 30));
    ok.lblOk[0] = makeLabel(screen, QStringLiteral("lblOk"), 0, QStringLiteral("ACEPTAR"), caption);
    ok.lblOk[1] = makeLabel(screen, QStringLiteral("lblOk"), 1, QString(), hitArea);
    // The handlers capture this pointer and not ok, which is a local variable returned by value
    // and gone when they run.
    Shape *shape = ok.shpOk;
    for (Label *part : ok.lblOk) {
        // Both labels start disabled, with their handlers already connected, so enabling them is
        // all that the screen has left to do.
        part->setEnabled(false);
        QObject::connect(part, &Control::clicked, screen, onClick);
        QObject::connect(part, &Control::mouseDown, screen,
                         [screen, shape] { shape->setFillColor(screen->state().gColorGreen); });
        QObject::connect(part, &Control::mouseUp, screen,
                         [screen, shape] { shape->setFillColor(screen->state().gColorRed); });
    }
    makeAccessibleButton(ok.lblOk[1], ok.lblOk[0]);
    setAccessibleShortcut(ok.lblOk[1], QStringLiteral("Enter"));
    return ok;
}

}  // namespace qx

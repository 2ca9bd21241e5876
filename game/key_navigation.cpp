#include "game/key_navigation.h"

#include "game/frm_game.h"
#include "ui/accessibility.h"
#include "ui/controls.h"

#include <QKeyEvent>

#include <cstdlib>

namespace qx {

namespace {

// The used key the arrows stand on while the keyboard frame holds the focus.
const char *const kKeyCursor = "qxKeyCursor";

// The keys of a row in the order shown: the digits, when shown, cover the first row from E
// to "123", their "(x)" where "123" is.
QList<int> keyRow(const GameControls &c, int row)
{
    QList<int> keys;
    if (row == 1) {
        const bool digits = !c.frmeNumbers->isHidden();
        for (int i = 1; i <= (digits ? 4 : 14); ++i)
            keys << i;
        if (digits) {
            for (int i = 28; i <= 37; ++i)
                keys << i;
        }
        keys << (digits ? 39 : 38);
    } else {
        for (int i = 15; i <= 27; ++i)
            keys << i;
        keys << 40;
    }
    return keys;
}

int keyAt(const GameControls &c, const QWidget *widget)
{
    for (int i = 1; i <= 40; ++i) {
        if (c.lblKey[i] == widget)
            return i;
    }
    return 0;
}

// Where a key is across the keyboard: its centre, in twips from the keyboard's left.
int across(const GameControls &c, int key)
{
    const Label *label = c.lblKey[key];
    const int left = label->parentWidget() == c.frmeNumbers ? c.frmeNumbers->left() + label->left() : label->left();
    return left + label->twipsWidth() / 2;
}

int nextKey(const GameControls &c, int from, int key)
{
    const int row = keyRow(c, 1).contains(from) ? 1 : 2;
    const QList<int> keys = keyRow(c, row);
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        const int at = int(keys.indexOf(from)) + (key == Qt::Key_Right ? 1 : -1);
        return at >= 0 && at < keys.size() ? keys.at(at) : from;
    }
    if ((key == Qt::Key_Up) == (row == 1))
        return from;  // no row above the first or below the second
    int nearest = from, distance = 0;
    for (int candidate : keyRow(c, row == 1 ? 2 : 1)) {
        const int d = std::abs(across(c, candidate) - across(c, from));
        if (nearest == from || d < distance)
            nearest = candidate, distance = d;
    }
    return nearest;
}

void goToKey(FrmGame &g, int key)
{
    GameControls &c = gameControls(g);
    c.frmeBoard->setProperty(kKeyCursor, key);
    if (!c.lblKey[key]->isHidden()) {
        // As Tab does: the key shows its focus mark and Space presses it.
        c.lblKey[key]->setFocus(Qt::TabFocusReason);
        return;
    }
    c.frmeBoard->setFocus(Qt::OtherFocusReason);
    announce(&g, c.lblKey[key]->caption() + g.state().eLang(QStringLiteral(", usada"), QStringLiteral(", used")));
}

}  // namespace

bool moveAcrossKeys(FrmGame &g, const QKeyEvent *event)
{
    const int key = event->key();
    const bool arrow = key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
    if (!arrow || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    GameControls &c = gameControls(g);
    if (c.frmeBoard->isHidden())
        return false;
    QWidget *focus = g.focusWidget();
    const int from = focus == c.frmeBoard ? c.frmeBoard->property(kKeyCursor).toInt() : keyAt(c, focus);
    if (from < 1 || !(keyRow(c, 1).contains(from) || keyRow(c, 2).contains(from)))
        return false;
    goToKey(g, nextKey(c, from, key));
    return true;
}

}  // namespace qx

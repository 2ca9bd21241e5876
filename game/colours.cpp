// The accent colour and its dark shade on the bars and buttons, the flash and its undoing,
// the slow drift, the on-screen keys' colours and the letter designs.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/settings.h"

#include <QAction>

namespace qx {

void FrmGame::ePutNewColor(Long colour)
{
    // The controls skip a colour they already wear, so a tick of an unchanged accent costs
    // fifteen comparisons and no repaint.
    const Long dark = darkShade(colour);
    for (Label *bar : lblBluebar)
        bar->setBackColor(colour);
    lblStatus->setBackColor(colour);
    lblScore->setBackColor(colour);
    lblMode->setBackColor(colour);
    for (Line *line : lnStrike)
        line->setColor(dark);
    shpPlay->setFillColor(dark);
    shpWave->setFillColor(dark);
    shpFinder->setFillColor(dark);
}

void FrmGame::eGetRGB(Long colour)
{
    const Long blue = colour / 65536;
    const Long green = (colour - blue * 65536) / 256;
    fColorRGB = {colour - blue * 65536 - green * 256, green, blue};
}

void FrmGame::eLoadKeysColors()
{
    for (int k = 1; k <= 40; ++k) {
        const KeyFaces faces = keyFaces(k, state());
        fKeyColors[k] = {faces.normal, faces.hover};
    }
    frmeNumbers->setTop(0);
    // The keys are built white; without this their faces would wait for the first mouse
    // move, and a player on the keyboard alone would never see the lighter grey keys.
    eRestoreColor();
}

void FrmGame::eRestoreColor()
{
    for (int k = 1; k <= 40; ++k) {
        if (k == fHoverKey)
            continue;
        shpKey[k]->setFillColor(fKeyColors[k].normal);
        lblKey[k]->setInk(rgb(0, 0, 0));
    }
}

void FrmGame::eClearKeyHover()
{
    fHoverKey = 0;
    eRestoreColor();
}

void FrmGame::ePutDesign()
{
    const SharedState &s = state();
    struct Design {
        Long underline, ink;
        bool opaque;
        Long back;
    };
    const Design designs[4] = {{s.gColorInk, s.gColorInk, false, 0},
                               {s.gColorBase, s.gColorBase, false, 0},
                               {s.gColorInk, s.gColorButton, true, s.gColorInk},
                               {s.gColorBase, s.gColorButton, true, s.gColorBase}};
    const Design &d = designs[qBound(0, int(s.gDesign), 3)];
    for (int k = 1; k <= 42; ++k) {
        lnLetter[k]->setColor(d.underline);
        lblLetter[k]->setInk(d.ink);
        lblLetter[k]->setTransparent(!d.opaque);
        if (d.opaque)
            lblLetter[k]->setBackColor(d.back);
    }
    state().gDesignColor = lblLetter[1]->ink();
}

void FrmGame::tmrSmooth_Timer()
{
    SharedState &s = state();
    if (tmrColor.isActive())
        return;
    if (s.gColorTransition) {
        Drift drift{{fColorRGB[0], fColorRGB[1], fColorRGB[2]}, fColorDown};
        driftStep(drift, driftComponent(platform().random()));
        fColorRGB = drift.rgb;
        fColorDown = drift.down;
        s.gColorAccent = driftColour(drift);
    }
    if (s.gState < 2)
        ePutNewColor(s.gColorAccent);
}

void FrmGame::tmrColor_Timer()
{
    const SharedState &s = state();
    if (s.gState == 0 || s.gState == 1)
        ePutNewColor(s.gColorAccent);
    tmrColor.stop();
}

void FrmGame::mColor_Click()
{
    SharedState &s = state();
    if (!s.gColorTransition) {
        s.gColorTransition = true;
        eGetRGB(s.gColorAccent);
    } else {
        s.gColorTransition = false;
        s.gColorAccent = s.gColorBase;
        ePutNewColor(s.gColorAccent);
    }
    mColor->setChecked(s.gColorTransition);
    eSaveConfig(s, platform());
}

}  // namespace qx

namespace qx {

void FrmGame::connectHoverClearing()
{
    QList<Control *> controls{frmeBoard, lblCont, lblScore, lblStatus, lblTopic, lblTime};
    for (Picture *p : imgBack)
        controls << p;
    for (auto *group : {&lblFinder, &lblBluebar, &lblPlay, &lblWave})
        for (Label *l : *group)
            controls << l;
    for (int k = 1; k <= 42; ++k)
        controls << lblLetter[k];
    for (Label *l : lblStrike)
        controls << l;
    for (Control *c : controls)
        connect(c, &Control::mouseMove, this, &FrmGame::eClearKeyHover);
}

}  // namespace qx

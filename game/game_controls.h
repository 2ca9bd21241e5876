#pragma once

#include <QTimer>
#include <array>

class QAction;
class QMenu;

namespace qx {

class Frame;
class FrmGame;
class Label;
class Line;
class Picture;
class Shape;
class SymbolLabel;

// The game screen's controls, menu items and timers, private to the screen: the other screens
// reach the game only through their host. The game room's own helpers (the board, the
// announcements) and the tests reach them through gameControls(); no screen includes it.
// Control arrays are indexed as the game indexes them (lblLetter[1..42], lblKey[1..40],
// lblStrike[0..5]); index 0 of a 1-based array is unused and null.
struct GameControls {
    // The window's background picture, shown behind everything.
    std::array<Picture *, 3> imgBack{};  // 0 window, 1 inside frmeMan, 2 inside frmeMagic

    // Top bar.
    Frame *frmeBar1 = nullptr;
    std::array<Label *, 2> lblBluebar{};  // 0 top bar, 1 status bar
    std::array<Label *, 6> lblStrike{};
    std::array<Line *, 7> lnStrike{};  // 0..5 top bar, 6 status bar
    Label *lblMode = nullptr;
    Label *lblScore = nullptr;
    SymbolLabel *lblWaveSymbol = nullptr;  // lblWave(0): keeps "U"/"V" as caption, paints a speaker
    std::array<Label *, 2> lblWave{};      // lblWave[0] == lblWaveSymbol
    Shape *shpWave = nullptr;

    // The figure (its behaviour is figure.cpp's).
    Frame *frmeMan = nullptr;
    Shape *lnStick1 = nullptr, *lnStick2 = nullptr;  // rectangles despite their names
    Line *lnStick3 = nullptr, *lnRope = nullptr, *lnNeck = nullptr;
    Label *shpPrt0 = nullptr;                          // the eyes, a label
    Shape *shpPrt1 = nullptr, *shpPrt2 = nullptr;      // head, body
    Line *shpPrt3 = nullptr, *shpPrt4 = nullptr;       // arms
    Line *shpPrt5 = nullptr, *shpPrt6 = nullptr;       // legs
    Shape *shpPrt7 = nullptr;                          // block under the feet

    // The board.
    Shape *shpLimit = nullptr;  // never shown: the area the board is centred in
    Frame *frmeMagic = nullptr;
    std::array<Label *, 43> lblLetter{};  // 1..42
    std::array<Line *, 43> lnLetter{};    // 1..42
    Label *lblCont = nullptr;
    Label *lblBonus = nullptr;
    Label *lblPoints = nullptr;
    std::array<Label *, 2> lblFinder{};
    Shape *shpFinder = nullptr;
    Label *lblHint = nullptr;  // the phrase's hint, under the board once asked for (hint.cpp)

    // Status bar.
    Frame *frmeBar2 = nullptr;
    Label *lblStatus = nullptr;
    Label *lblTopic = nullptr;
    Label *lblTime = nullptr;
    std::array<Label *, 2> lblPlay{};
    Shape *shpPlay = nullptr;
    Label *lblClock = nullptr;  // never shown; its change drives the clock

    // Keyboard.
    Shape *shpBoard = nullptr;
    Label *lblHey = nullptr;
    Frame *frmeBoard = nullptr;
    Frame *frmeNumbers = nullptr;
    std::array<Label *, 41> lblKey{};  // 1..40
    std::array<Shape *, 41> shpKey{};  // 1..40
    std::array<Line *, 27> lnKey{};    // 0..26

    // The game menu (menu.cpp builds it; the selection and toggle items are connected by
    // their owners).
    QMenu *mMenu = nullptr;
    QAction *mBack = nullptr, *mReboot = nullptr;
    QAction *mStats = nullptr;  // the statistics window (F4)
    QMenu *mAuto = nullptr;
    std::array<QAction *, 3> mDoWay{};
    std::array<QAction *, 2> mDoWayAll{};
    QAction *mWrite = nullptr, *mWave = nullptr, *mHelpy = nullptr, *mHide = nullptr, *mColor = nullptr;
    QAction *mAbout = nullptr, *mHelp = nullptr;
    QAction *mHint = nullptr;  // the phrase's hint (F7)

    // The nine timers, with the intervals and running states of a fresh load (lifecycle.cpp).
    // Made children of the screen there, so that unloading it stops them at once.
    QTimer tmrSmooth, tmrState, tmrBlood, tmrTime, tmrSound, tmrDead, tmrColor, tmrScore, tmrUp;

};

GameControls &gameControls(FrmGame &game);
const GameControls &gameControls(const FrmGame &game);

}  // namespace qx

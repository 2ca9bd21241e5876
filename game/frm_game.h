#pragma once

#include "core/shared_state.h"
#include "game/figure.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QByteArray>
#include <QTimer>
#include <array>

class QAction;
class QMenu;

namespace qx {

class SymbolLabel;

// The game screen: one window on which games are played one after another.
//
// The class is split by concern; each section below names the file that defines its routines
// and owns its variables. Control arrays are indexed as the game indexes them (lblLetter[1..42],
// lblKey[1..40], lblStrike[0..5]); index 0 of a 1-based array is unused and null.
class FrmGame : public Screen {
    Q_OBJECT
public:
    explicit FrmGame(Program &program);
    ~FrmGame() override;

    void formLoad() override;
    void beforeUnload() override;  // the unload step: keep the arcade score

    // ---- controls (built by layout.cpp) ----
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
    QMenu *mAuto = nullptr;
    std::array<QAction *, 3> mDoWay{};
    std::array<QAction *, 2> mDoWayAll{};
    QAction *mWrite = nullptr, *mWave = nullptr, *mHelpy = nullptr, *mHide = nullptr, *mColor = nullptr;
    QAction *mAbout = nullptr, *mHelp = nullptr;

    // The nine timers, with the intervals and running states of a fresh load (lifecycle.cpp).
    // Children of the screen, so that unloading it stops them at once.
    QTimer tmrSmooth{this}, tmrState{this}, tmrBlood{this}, tmrTime{this}, tmrSound{this}, tmrDead{this},
        tmrColor{this}, tmrScore{this}, tmrUp{this};

    // The menu's eLoadPaper hands the background picture to imgBack(0..2).
    void setBackgroundPicture(const QPixmap &picture) override;
    QPixmap backgroundPicture() const override;

    // ---- layout and texts (layout.cpp, texts.cpp) ----
    void eChangeTitle();
    void ePutSomeLucky();

    // ---- board (board.cpp) ----
    Integer fSpaceCount = 0;
    void ePutMagicWord();
    void ePutAllCenter();

    // ---- lifecycle and play button (lifecycle.cpp) ----
    Integer fMouseButton = 0;  // 1 left, 2 right: last button pressed on the play button or background
    void ePlayNewGame();
    void eResetGame();
    void ePlayButton();
    void eContinueToPlay();
    void tmrState_Timer();
    // Switches a timer on unless it runs already (a running timer keeps its period).
    static void enable(QTimer &timer);

    // ---- colours and designs (colours.cpp) ----
    std::array<Long, 3> fColorRGB{};  // red, green, blue of the drifting accent
    std::array<bool, 3> fColorDown{};
    struct KeyColors {
        Long normal = 0, hover = 0;
    };
    std::array<KeyColors, 41> fKeyColors{};  // 1..40
    Integer fHoverKey = 0;
    void ePutNewColor(Long colour);
    void eGetRGB(Long colour);
    void eLoadKeysColors();
    void eRestoreColor();
    void ePutDesign();
    void eClearKeyHover();  // a mouse move over any non-key control
    void tmrSmooth_Timer();
    void tmrColor_Timer();
    void mColor_Click();

    // ---- menu, lookup, help, about (menu.cpp) ----
    void showGameMenu(const QPoint &globalPosition);
    void mBack_Click();
    void eBackStart();
    void mReboot_Click();
    void mHelp_Click();
    // The manual in a window of the game, for a desktop that cannot open it.
    void showManual(const QString &path);
    void mAbout_Click();
    void lblFinder_Click(int index);

    // ---- keyboard (keyboard.cpp) ----
    bool fHelpCall = false;
    bool fKeyDown = false;
    void eEnterKey(const QString &key);
    void lblKey_Click(int index);
    void lblKey_MouseDown(int index);
    void lblKey_MouseMove(int index);
    void lblKey_MouseUp(int index);

    // ---- answer entry (answer.cpp) ----
    void eEnterWord();
    void mWrite_Click();

    // ---- scoring (scoring.cpp) ----
    bool fBloodUp = false;  // the low-score pulse is darkening
    void eScoreUpDown();
    void tmrUp_Timer();
    void tmrScore_Timer();
    void tmrBlood_Timer();

    // ---- strikes and figure (figure.cpp) ----
    void ePutStrikes(const QString &key);
    void ePutItHangman();
    void eResetHangman();
    void tmrDead_Timer();
    FigurePose figurePose() const;
    void setFigurePose(const FigurePose &pose);

    // ---- game end (game_end.cpp) ----
    void eFinalStep();
    QString ePutWhere();
    void eTourStep();  // eFinalStep's step 7

    // ---- help letter (help_letter.cpp) ----
    void eHelpLetter();

    // ---- clock (clock.cpp) ----
    Integer fClockMin = 0, fClockSec = 0;
    void ePutSomeTime(int characters);
    void tmrTime_Timer();    // writes the time of day into lblClock
    void lblClock_Change();  // one second off per change of lblClock

    // ---- sounds (sounds.cpp) ----
    std::array<QByteArray, 8> fSounds;  // 1..7
    Integer fSoundNo = 0;
    void eLoadSounds();  // load step 1
    void eActiveSound();
    void eChangeSound();
    void ePlay_Sound(const QByteArray &sound);
    void tmrSound_Timer();

    // ---- selection ways and toggles (selection.cpp) ----
    void eActivateAuto();
    void eCheckOthers();
    // eContinueToPlay's automatic way: frmWord2's eChoiceTopic(topic) without showing it.
    void eChoiceTopicAutomatic(Integer topic);
    // Ways 0-2; ignored while the game itself is choosing the topic (gWay).
    void eDoWay(Integer way);
    void mDoWay_Click(int index);
    void mDoWayAll_Click(int index);
    void mHelpy_Click();
    void mHide_Click();
    // Ctrl+M, R, T, A, L and O of Form_KeyDown; true when the key was one of them.
    bool selectionKeyDown(const QKeyEvent *event);

    // Each owner connects its controls' events and its timers' ticks here; the constructor
    // calls both once the controls exist.
    void connectPlayHandlers();       // keyboard.cpp: keys, figure, game end, scoring, sounds
    void connectSelectionHandlers();  // selection.cpp: way items and toggles
    void connectClockHandlers();      // clock.cpp: the sampler and lblClock

protected:
    // Form_KeyDown / Form_KeyPress (keyboard.cpp).
    bool formKeyDown(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;  // the pointer left the window: no key is hovered
    bool formKeyPress(QKeyEvent *event) override;

private:
    // layout.cpp
    void buildControls();
    void buildTopBar();
    void buildFigure();
    void buildBoard();
    void buildStatusBar();
    void buildKeyboard();
    void alignBackgrounds();
    // menu.cpp
    void buildMenu();
    void connectMenuHandlers();
    // selection.cpp: ticks exactly one of the five way items.
    void tickWay(QAction *item);
    // keyboard.cpp
    void revealGuess(const QString &key, const QString &folded);  // eEnterKey's steps 4-6
    // figure.cpp: the eyes' font size as last set (the font itself keeps pixels)
    double m_eyesPoints = 16;
    // sounds.cpp
    void connectSoundButton();
    // lifecycle.cpp
    bool askLeaveGame();              // the Yes/No question before a game in progress is left
    bool askLeaveGameStillPlaying();  // Yes, and the game did not end behind the question
    void refuseLeaveGame();           // the too-many-strikes notice
    void setUpTimers();
    void connectLifecycle();
    void connectHoverClearing();
};

}  // namespace qx

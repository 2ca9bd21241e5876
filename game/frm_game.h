#pragma once

#include "core/net_round.h"
#include "core/round.h"
#include "core/game_record.h"
#include "core/hints.h"
#include "core/shared_state.h"
#include "game/figure.h"
#include "game/game_controls.h"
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
// and owns its variables. Its controls are private (game/game_controls.h); the other screens
// hand it a phrase through their host (playChosenPhrase).
class FrmGame : public Screen, private GameControls {
    Q_OBJECT
    friend GameControls &gameControls(FrmGame &game);
    friend const GameControls &gameControls(const FrmGame &game);

public:
    // dataFolder: where the files that ship with the game are (the help manual); empty when unknown.
    // recorder: where each finished game is reported (none: not recorded).
    FrmGame(WindowHost &host, SharedState &state, Platform &platform, const QString &dataFolder,
            GameRecorder *recorder = nullptr);
    ~FrmGame() override;

    void formLoad() override;
    void beforeUnload() override;  // the unload step: keep the arcade score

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
    // What the phrase screens hand over (through the host): the phrase is laid out, the topic
    // selection's way taken (with repeat and tour open from then on) and a game started.
    void playChosenPhrase(const ChosenPhrase &chosen);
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

    // ---- the round in play (keyboard.cpp judges through it) ----
    // The game screen keeps no game in its widgets: the round holds the phrase, what is found,
    // the strikes, the clock and the points, and the screen draws what it says.
    Round &round() { return m_round; }
    const Round &round() const { return m_round; }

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

    // ---- the record of games (record.cpp) ----
    void recordGameStart();      // ePlayNewGame
    void recordGameEnd();        // eFinalStep, once the points are known
    void recordRevealedPhrase(); // the ended game, once its phrase is known (at once but across computers)
    void recordAbandonedGame();  // a game in play left for the next one, the menu or a restart
    void mStats_Click();         // the statistics window (F4)

    // ---- help letter (help_letter.cpp) ----
    void eHelpLetter();

    // ---- the phrase's hint (hint.cpp) ----
    // F7 and the menu's item: the hint under the board, said; its first look costs.
    void showHint();
    const GameHint &gameHint() const { return m_hint; }

    // ---- clock (clock.cpp) ----
    Integer fClockMin = 0, fClockSec = 0;
    void ePutSomeTime(int characters);
    void tmrTime_Timer();    // writes the time of day into lblClock
    void lblClock_Change();  // one second off per change of lblClock
    void showClock(int secondsLeft);  // the round's clock in lblTime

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

    // ---- a round across computers (remote.cpp): the host holds the phrase and judges ----
    // With a judge set, keys and the written answer go to it instead of the board; nullptr
    // gives the board back its own phrase.
    void setRemoteJudge(RemoteJudge *judge) { m_remote = judge; }
    bool playsRemotely() const { return m_remote != nullptr; }
    void playRemoteRound(const QString &topic, const BoardView &view, int seconds);
    // `judged`: the key the host judged to give this board (empty after an answer).
    void showRemoteBoard(const BoardView &view, const QString &judged);
    void endRemoteRound(const QString &phrase, const BoardView &view);
    // The host is gone (closed, killed or silent): the round ends with no result.
    void loseRemoteRound();
    void endFollowedRound();  // the host's view ended the round: eFinalStep

protected:
    // Form_KeyDown / Form_KeyPress (keyboard.cpp).
    bool formKeyDown(QKeyEvent *event) override;
    void leaveEvent(QEvent *event) override;  // the pointer left the window: no key is hovered
    bool formKeyPress(QKeyEvent *event) override;

private:
    QString m_dataFolder;  // menu.cpp: the shipped help manual's folder
    Round m_round;
    RemoteJudge *m_remote = nullptr;  // remote.cpp
    // record.cpp
    GameRecorder *m_recorder = nullptr;
    FinishedGame m_game;  // the game in play as it started (its phrase, topic, options)
    QTime m_gameStart;
    QTime m_gameEnd;  // a game ended whose record waits for its phrase

    // layout.cpp
    void buildControls();
    void buildTopBar();
    void buildFigure();
    void buildBoard();
    void buildStatusBar();
    void buildKeyboard();
    void alignBackgrounds();
    // hint.cpp
    GameHint m_hint;
    void buildHint();
    void buildHintItem();
    void takeHint(const ChosenPhrase &chosen);  // at a game's start: the phrase's hint, unseen
    // menu.cpp
    void buildMenu();
    void connectMenuHandlers();
    // selection.cpp: ticks exactly one of the five way items.
    void tickWay(QAction *item);
    // keyboard.cpp
    void revealGuess(const QString &key);  // eEnterKey's steps 4-6: draws what the key found
    void showCounter();                    // lblCont and gRevealedCount from the round
    void drawVerdict(const QString &key, KeyVerdict verdict);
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

namespace qx {

inline GameControls &gameControls(FrmGame &game)
{
    return game;
}

inline const GameControls &gameControls(const FrmGame &game)
{
    return game;
}

}  // namespace qx

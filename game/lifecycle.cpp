// The frame around the games: load and unload, the start and the reset of a game, the play
// button and the blinking status.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/settings.h"
#include "core/text_utils.h"
#include "core/topic_choice.h"
#include "game/announce.h"

#include <QMenu>
#include <cmath>

namespace qx {

// The controls come first because the later steps connect to them. Timers started in setUpTimers
// may get their handlers afterwards, since a timeout is delivered only once the event loop runs.
// Settings, captions and colours wait for formLoad.
FrmGame::FrmGame(WindowHost &host, SharedState &state, Platform &platform, const QString &dataFolder,
                 GameRecorder *recorder)
    : Screen(host, state, platform, ScreenId::Game), m_dataFolder(dataFolder), m_recorder(recorder)
{
    buildControls();
    buildMenu();
    setUpTimers();
    connectLifecycle();
    connectHoverClearing();
    connectPlayHandlers();
    connectSelectionHandlers();
    connectClockHandlers();
}

FrmGame::~FrmGame() = default;

void FrmGame::enable(QTimer &timer)
{
    // Switching on a timer that already runs keeps its period: a flash during a flash is
    // undone when the first one's time is up, and a pulse is not held back by the counter.
    if (!timer.isActive())
        timer.start();
}

void FrmGame::setUpTimers()
{
    // Holds a reference, so the loop sets up the member timers themselves; a QTimer cannot be
    // copied.
    struct Setup {
        QTimer &timer;
        int interval;
        bool running;
    };
    // Intervals are in milliseconds. The three marked true tick from the start, even with no game
    // on, so their handlers have to check the state themselves where it matters; the others are
    // started when needed.
    const Setup setups[] = {{tmrSmooth, 100, true}, {tmrState, 500, true}, {tmrBlood, 100, true},
                          {tmrTime, 200, false},  {tmrSound, 20, false}, {tmrDead, 100, false},
                          {tmrColor, 400, false}, {tmrScore, 1, false},  {tmrUp, 20, false}};
    for (const Setup &setup : setups) {
        // The timers are members and also children of the screen. That does not delete them twice:
        // members are destroyed before the QObject base, and each one leaves its parent's list as
        // it goes.
        setup.timer.setParent(this);
        setup.timer.setInterval(setup.interval);
        if (setup.running)
            setup.timer.start();
    }
    connect(&tmrState, &QTimer::timeout, this, &FrmGame::tmrState_Timer);
    connect(&tmrSmooth, &QTimer::timeout, this, &FrmGame::tmrSmooth_Timer);
    connect(&tmrColor, &QTimer::timeout, this, &FrmGame::tmrColor_Timer);
}

void FrmGame::connectLifecycle()
{
    for (Label *play : lblPlay) {
        // Keeps which button went down (1 left, 2 right, 0 other), because the clicked handler
        // below receives none and has to tell the two apart. Both labels react, but the ink
        // changes on lblPlay[0], the one with the caption.
        connect(play, &Control::mouseDown, this, [this](Qt::MouseButton button, int, int) {
            fMouseButton = button == Qt::RightButton ? 2 : button == Qt::LeftButton ? 1 : 0;
            lblPlay[0]->setInk(state().gColorPressed);
        });
        connect(play, &Control::mouseUp, this, [this, play](Qt::MouseButton button, int x, int y) {
            lblPlay[0]->setInk(state().gColorButton);
            // The right button's click opens the menu where it was released.
            if (button == Qt::RightButton && fMouseButton == 2 && play->rect().contains(play->twipsToLocal(x, y)))
                showGameMenu(play->mapToGlobal(play->twipsToLocal(x, y)));
        });
        connect(play, &Control::clicked, this, [this] {
            if (fMouseButton == 1)
                ePlayButton();
        });
    }
}

void FrmGame::formLoad()
{
    SharedState &s = state();
    eLoadSounds();
    applyEnglishCaptions();
    nameGameControls(*this);
    frmeBoard->setTwipsHeight(975);
    // The shared state outlives a visit to this screen, so the settings are loaded only if that
    // has not been done yet. The colour and score steps below read them and have to come after.
    if (!s.gSettingsLoaded)
        eLoadDataGame(s, platform());
    eLoadKeysColors();
    ePutNewColor(s.gColorBase);
    eActiveSound();
    eActivateAuto();
    eCheckOthers();
    ePutDesign();
    s.gState = 0;
    mColor->setChecked(s.gColorTransition);
    if (s.gColorTransition)
        eGetRGB(s.gColorAccent);
    // Infinite score is tested first, so it holds in classic mode too. Otherwise arcade takes up
    // the score that beforeUnload saved, and classic leaves the score alone.
    if (s.gInfiniteScore) {
        s.gScore = 1000;
        lblScore->setCaption(s.eLang(QStringLiteral("PUNTOS INFINITOS"), QStringLiteral("INFINITE SCORE")));
    } else if (!s.gClassicMode) {
        s.gScore = s.gScoreSaved;
        // Zero has its own wording. The 'f' format with no decimals writes 1250 as "1250" and
        // keeps a large score out of exponent form: by default 1000000 would read "1e+06".
        lblScore->setCaption(s.gScore == 0 ? s.eLang(QStringLiteral("SIN PUNTOS/ 0"), QStringLiteral("ZERO SCORE/ 0"))
                                           : s.eLang(QStringLiteral("PUNTOS/ "), QStringLiteral("SCORE/ "))
                                                 + QString::number(s.gScore, 'f', 0));
    }
    frmeMagic->setBackColor(s.gColorButton);
    alignBackgrounds();
    if (s.gClassicMode) {
        lblMode->setCaption(s.eLang(QStringLiteral("MODO CLÁSICO"), QStringLiteral("CLASSIC MODE")));
        lblScore->hide();
        mAuto->setEnabled(false);
    } else {
        lblMode->setCaption(s.eLang(QStringLiteral("MODO ARCADE"), QStringLiteral("ARCADE MODE")));
    }
    eChangeTitle();
    if (!s.gPhrase.isEmpty())
        ePutSomeLucky();
}

// The counterpart of the score step in formLoad. With infinite score gScore is a fixed 1000, and
// saving it would overwrite the real arcade score.
void FrmGame::beforeUnload()
{
    SharedState &s = state();
    recordAbandonedGame();
    // Only an arcade score that can be lost is kept for the next visit.
    if (!s.gInfiniteScore && !s.gClassicMode)
        s.gScoreSaved = s.gScore;
}

// Expects eResetGame to have run already: a reset after takeHint would empty the hint just taken.
// The phrase and topic are stored before ePreparePhrase, which is given only the shared state to
// work on. A typed phrase skips the topic steps.
void FrmGame::playChosenPhrase(const ChosenPhrase &chosen)
{
    SharedState &s = state();
    s.gPhrase = chosen.phrase;
    s.gTopicName = chosen.topicName;
    ePreparePhrase(s, platform());
    const bool fromTopic = chosen.way != ChosenPhrase::kClassicPhrase;
    if (fromTopic)
        eDoWay(chosen.way);
    takeHint(chosen);
    ePlayNewGame();
    if (fromTopic) {
        mDoWay[WayRepeat]->setEnabled(true);
        mDoWay[WayTour]->setEnabled(true);
    }
}

void FrmGame::ePlayNewGame()
{
    SharedState &s = state();
    s.gState = 1;
    mWrite->setEnabled(true);
    ePutMagicWord();
    eSaveConfig(s, platform());
    ePutSomeLucky();
    eChangeTitle();
    lblStatus->setCaption(s.eLang(QStringLiteral("JUGANDO"), QStringLiteral("PLAYING")));
    lblPlay[0]->setCaption(s.eLang(QStringLiteral("OTRA PARTIDA"), QStringLiteral("PLAY ANOTHER")));
    frmeBoard->show();
    // The time allowed depends on the length of gPhrase, so the phrase has to be final before a
    // game starts.
    if (s.gAgainstClock)
        ePutSomeTime(s.gPhrase.size());
    fSoundNo = 2;
    // start() begins the period anew even if the timer is running, unlike enable(). The sound
    // number has to be set first.
    if (s.gSoundOn)
        tmrSound.start();
    recordGameStart();
    announceStart(*this);
}

void FrmGame::eResetGame()
{
    SharedState &s = state();
    // Called first, while gState and m_round still describe the game being left.
    recordAbandonedGame();
    s.gState = 0;
    eChangeTitle();
    // One loop serves the 42 letter slots and the 40 keys, hence the inner limit. It brings back
    // the keys that eEnterKey hid as they were used.
    for (int k = 1; k <= 42; ++k) {
        lblLetter[k]->setCaption(QString());
        lblLetter[k]->setInk(s.gDesignColor);
        lblLetter[k]->hide();
        lnLetter[k]->hide();
        if (k <= 40) {
            lblKey[k]->show();
            shpKey[k]->show();
        }
    }
    for (Label *strike : lblStrike)
        strike->setCaption(QString());
    ePutNewColor(s.gColorAccent);
    ePutItHangman();
    eResetHangman();
    s.gMistakes = 0;
    lblStatus->setCaption(s.eLang(QStringLiteral("NUEVA PARTIDA"), QStringLiteral("NEW GAME")));
    lblPlay[0]->setCaption(s.eLang(QStringLiteral("JUGAR"), QStringLiteral("PLAY")));
    lblTopic->setCaption(s.eLang(QStringLiteral("(TEMA)"), QStringLiteral("(TOPIC)")));
    // frmeNumbers is hidden on its own as well: its flag would survive inside the hidden keyboard,
    // and the next game would open with the digits over the letters.
    for (QWidget *w : std::initializer_list<QWidget *>{frmeBoard, frmeNumbers, lblFinder[0], lblFinder[1], shpFinder,
                                                      lblCont, lblTime, lblHint})
        w->hide();
    m_hint = {};
    m_round.clear();
    fClockMin = 0;
    fClockSec = 0;
    s.gAnswerWritten = false;
    s.gHelpUsed = false;
    tmrTime.stop();
    updateBoardName(*this);
    updateStrikesName(*this);
}

void FrmGame::ePlayButton()
{
    SharedState &s = state();
    // Across computers the host starts every round.
    if (m_remote)
        return;
    // gTopicCount is the highest topic index, not a count: 0 means one topic and a negative value
    // means none, which is why eContinueToPlay adds 1 to it.
    if (s.gTopicCount < 0) {
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("No hay palabras para jugar aquí. Trae archivos con palabras a la "
                                                     "carpeta 'Temas' del juego y reinicia."),
                                      QStringLiteral("There are no words to play here. Bring files with words to the "
                                                     "game's 'Themes' folder and restart.")));
        return;
    }
    // Points are still being counted into the score; a new game now would cut that short, so the
    // press is ignored.
    if (tmrScore.isActive())
        return;
    // A running game can be left with up to 3 mistakes, after a question; from the fourth on it is
    // refused. A finished game (state 2 or 3) goes on whatever its mistakes, and without a
    // question.
    if (s.gMistakes < 4 || s.gState == 2 || s.gState == 3) {
        if (s.gState != 1 || askLeaveGameStillPlaying())
            eContinueToPlay();
        return;
    }
    refuseLeaveGame();
}

bool FrmGame::askLeaveGame()
{
    const SharedState &s = state();
    return platform().messageBox(Platform::Message::Question,
                                 s.eLang(QStringLiteral("Estás por abandonar esta partida, ¿quieres continuar?"),
                                         QStringLiteral("You're about to leave this game, do you want to continue?")))
        == Platform::Answer::Yes;
}

// The order of the two tests matters: the state has to be read after the question closes, not
// before it opens.
bool FrmGame::askLeaveGameStillPlaying()
{
    // The clock may end the game behind the question. Its end is then on the screen with its
    // points still to count, and leaving now would start the next game (or close the screen)
    // before they reach the score: the question no longer applies.
    return askLeaveGame() && state().gState == 1;
}

void FrmGame::refuseLeaveGame()
{
    const SharedState &s = state();
    platform().messageBox(Platform::Message::Information,
                          s.eLang(QStringLiteral("Tienes muchos errores para poder abandonar la partida, continúa o "
                                                 "reinicia el juego."),
                                  QStringLiteral("You have many mistakes to leave the game, continue or restart the "
                                                 "game.")));
}

// Leads to the next phrase by mode and selection. A lost arcade score stops it before the reset,
// so the finished board stays on screen.
void FrmGame::eContinueToPlay()
{
    SharedState &s = state();
    if (s.gClassicMode) {
        eResetGame();
        host().showScreen(ScreenId::Word1);
        return;
    }
    if (s.gScore <= 0 && !s.gInfiniteScore) {
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("Perdiste todos tus puntos, para volver a jugar el modo arcade "
                                                     "reinicia el juego."),
                                      QStringLiteral("You have lost all your points, to replay arcade mode restart the "
                                                     "game.")));
        return;
    }
    eResetGame();
    // Below 1 the player chooses on the Word2 screen, 3 or more draws a topic at random, and the
    // values between keep the current gTopicIndex.
    if (s.gSelection < 1) {
        host().showScreen(ScreenId::Word2);
        return;
    }
    // With gTopicCount = 4 there are five topics: a random value of 0.5 gives floor(2.5) = 2, and
    // 0.99 gives 4. The result stays within the topics as long as random() is below 1.
    if (s.gSelection >= 3)
        s.gTopicIndex = Integer(std::floor((s.gTopicCount + 1) * platform().random()));
    s.gWay = true;
    eChoiceTopicAutomatic(s.gTopicIndex);
}

void FrmGame::tmrState_Timer()
{
    const SharedState &s = state();
    // The timer also runs between games; this test keeps it from touching the "new game" and end
    // captions. The next text is worked out from the one shown, so the label itself holds the
    // blink's phase.
    if (s.gState == 1)
        lblStatus->setCaption(nextBlink(lblStatus->caption(), s.gEnglish));
}

}  // namespace qx

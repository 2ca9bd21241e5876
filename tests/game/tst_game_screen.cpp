/*
 * Drives the game screen through its slots and through simulated keys and mouse events, and checks
 * captions, visibility, geometry in twips, messages and painted pixels against values worked out
 * by hand. Every test builds a Game, adjusts the shared state where the load has to see it, and
 * then fetches the screen with game(); start() hands over a phrase and begins play. Many tests
 * then force gState to reach a phase without playing to it: 0 is no game, 1 in play, 2 lost, 3
 * won. Timer slots are called directly, so results do not hang on real time.
 */
#include "app/program.h"
#include "core/game_rules.h"
#include "core/text_utils.h"
#include "game/frm_game.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using namespace qx;

namespace {

// One program on a fresh folder with the start-up screen's palette, and its game screen.
struct Game {
    // The order of these three matters. Members are built in the order they are declared and
    // destroyed in reverse, and the program is made from the platform and the folder's path, so it
    // has to come last and go first.
    FakePlatform platform;
    ProgramFolder folder;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    // Does not create the game screen, so a test can still change the state after this and before
    // its first game() call. prepare runs last and can therefore override the defaults set here,
    // such as the saved score.
    explicit Game(bool english = false, void (*prepare)(SharedState &) = nullptr)
    {
        SharedState &s = state();
        s.setStartColours();
        s.gEnglish = english;
        s.gSettingsLoaded = true;  // the settings reader has its own tests
        // Above zero because an arcade player with no points left is refused a new game by the
        // play button, as lostPointsKeepTheEndedGame shows.
        s.gScoreSaved = 1000;
        if (prepare)
            prepare(s);
    }
    // An unloaded screen is destroyed by the event loop; do it while its Program still exists.
    ~Game() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    SharedState &state() { return program.state(); }
    // The load reads the language, mode, design and saved score, so these belong in the state
    // before the first call.
    FrmGame &game() { return program.frmGame(); }

    // What a phrase screen does once a phrase is chosen.
    void start(const QString &phrase, const QString &topic = QStringLiteral("(TEMA)"))
    {
        SharedState &s = state();
        s.gPhrase = phrase;
        s.gTopicName = topic;
        // Builds the board text from gPhrase, so it has to run after the phrase is set and before
        // ePlayNewGame lays that text out in the slots.
        ePreparePhrase(s, platform);
        game().ePlayNewGame();
    }
};

// The position is relative to the widget, not to the window or the desktop. grab() renders the
// widget itself, so other windows lying over it do not change the colour read.
QColor pixelAt(QWidget *widget, int xTwips, int yTwips)
{
    return widget->grab().toImage().pixelColor(xTwips / kTwipsPerPixel, yTwips / kTwipsPerPixel);
}

// Goes by the underlines and not by the letters, which stay hidden until they are found.
// isHidden() is used because isVisible() is false for every child of a window that was never
// shown, and several tests do not show it. Slots count from 1 to 42, three rows of 14.
QStringList shownSlots(FrmGame &g)
{
    QStringList shown;
    for (int k = 1; k <= 42; ++k)
        if (!gameControls(g).lnLetter[k]->isHidden())
            shown << QString::number(k);
    return shown;
}

}  // namespace

class TestGameScreen : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    // Load
    void loadShowsModeAndTitle_data();
    void loadShowsModeAndTitle();
    void loadPaintsTheBars();
    void timersAtLoad();

    // Board
    void layout_data();
    void layout();
    void hiddenLettersShowRealLettersAtTheEnd();
    void deathRevealsMissingLettersInRed();
    void overlongBoardTextIsCut();
    void nextLayoutShrinksTheFrame();
    void marksShownFromTheStart_data();
    void marksShownFromTheStart();

    // Life cycle
    void blinkCycle();
    void playButton_data();
    void playButton();
    void playButtonWaitsForTheScoreCount();
    void lostPointsKeepTheEndedGame();
    void resetClearsTheBoard();
    void playButtonMouse();
    void rightClickOpensTheMenu_data();
    void rightClickOpensTheMenu();

    // Menu
    void backToStart_data();
    void backToStart();
    void rebootAsksEvenWithManyStrikes();
    void f2InStateZeroReturnsAtOnce();
    void menuItems();
    void classicModeDisablesSelection();
    void help_data();
    void help();
    void about_data();
    void about();
    void lookupOpensTheUrl_data();
    void lookupOpensTheUrl();
    void lookupWithNoBrowserSaysSo_data();
    void lookupWithNoBrowserSaysSo();

    // Colours
    void flashAndItsUndoing();
    void endColourStaysUntilReset();
    void transitionDriftsAndToggleOffSnapsBack();
    void keyHoverAndRestore();
    void keyHoverUndoneWhenThePointerLeaves();
    void keyFacesFromTheLoad_data();
    void keyFacesFromTheLoad();
    void designColoursOnTheBoard_data();
    void designColoursOnTheBoard();
};

// ---- load ----

void TestGameScreen::loadShowsModeAndTitle_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<QString>("title");
    QTest::newRow("arcade") << false << false << "Quorvix | Modo arcade";
    QTest::newRow("classic") << false << true << "Quorvix | Modo clásico";
    QTest::newRow("arcade, English") << true << false << "Quorvix | Arcade mode";
    QTest::newRow("classic, English") << true << true << "Quorvix | Classic mode";
}

void TestGameScreen::loadShowsModeAndTitle()
{
    QFETCH(bool, english);
    QFETCH(bool, classic);
    QFETCH(QString, title);
    Game t(english);
    // Set after the constructor but before game(), so that the load already sees the mode.
    t.state().gClassicMode = classic;
    FrmGame &g = t.game();
    QCOMPARE(g.windowTitle(), title);
    // Classic mode plays without points, so its score label is hidden.
    QCOMPARE(gameControls(g).lblScore->isHidden(), classic);
    QCOMPARE(gameControls(g).lblStatus->caption(), english ? "NEW GAME" : "NUEVA PARTIDA");
    QCOMPARE(gameControls(g).lblPlay[0]->caption(), english ? "PLAY" : "JUGAR");
    QCOMPARE(gameControls(g).lblHey->caption(), english ? "Hey, player! Welcome to Quorvix!" : "¡Hola, jugador! ¡Bienvenido a Quorvix!");
    QCOMPARE(gameControls(g).lblStrike[5]->toolTip(), english ? " Sixth mistake " : " Sexto error ");
    QCOMPARE(gameControls(g).lblKey[40]->caption(), english ? "WRITE" : "ESCRIBIR");
    QCOMPARE(gameControls(g).lblFinder[1]->toolTip(), english ? " Search the internet " : " Buscar en internet ");
}

void TestGameScreen::loadPaintsTheBars()
{
    Game t;
    FrmGame &g = t.game();
    g.show();
    // The dark shade is the base with 50 taken from each channel and nothing below zero: 20, 140,
    // 220 gives 0, 90, 170.
    const QColor base(20, 140, 220), dark(0, 90, 170);
    // Each sum is the corner of a bar plus a point inside it: the top bar starts at 120, 120 and
    // the status bar at 120, 4800. The points avoid captions and icons, whose pixels would have
    // other colours.
    QCOMPARE(pixelAt(&g, 120 + 8000, 120 + 20), base);       // top bar, between mode and score
    QCOMPARE(pixelAt(&g, 120 + 1000, 4800 + 470), base);     // status bar
    QCOMPARE(pixelAt(&g, 120 + 720, 120 + 300), dark);       // first separator
    QCOMPARE(pixelAt(&g, 120 + 8650, 4800 + 240), dark);     // play button face, left of its caption
    QCOMPARE(pixelAt(&g, 120 + 10930, 120 + 250), dark);     // sound button face
    QCOMPARE(pixelAt(&g, 120 + 300, 4800 + 100), base);      // status label
}

void TestGameScreen::timersAtLoad()
{
    Game t;
    FrmGame &g = t.game();
    struct Expect {
        QTimer *timer;
        int interval;
        bool running;
    };
    // Three timers run as soon as the screen is loaded; the other six wait for something in the
    // game to start them. No event loop runs between the load and the checks, so none can fire and
    // alter the picture.
    const Expect timers[] = {{&gameControls(g).tmrSmooth, 100, true}, {&gameControls(g).tmrState, 500, true}, {&gameControls(g).tmrBlood, 100, true},
                             {&gameControls(g).tmrTime, 200, false},  {&gameControls(g).tmrSound, 20, false}, {&gameControls(g).tmrDead, 100, false},
                             {&gameControls(g).tmrColor, 400, false}, {&gameControls(g).tmrScore, 1, false},  {&gameControls(g).tmrUp, 20, false}};
    for (const Expect &e : timers) {
        QCOMPARE(e.timer->interval(), e.interval);
        QCOMPARE(e.timer->isActive(), e.running);
    }
}

// ---- board ----

void TestGameScreen::layout_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");
    QTest::addColumn<int>("frameLeft");
    QTest::addColumn<int>("lastSlot");
    QTest::addColumn<QString>("counter");

    // The width follows the fullest row: 120 before the first slot, 600 from one slot to the next
    // and 495 for the last, so five slots make 120 + 4 * 600 + 495 = 3015. One row is 870 high and
    // a second adds 720, which gives 1590. In all three rows the left edge equals 6342 less two
    // fifths of the width, here 6342 - 1206 = 5136.
    QTest::newRow("five letters") << "PERRO" << QStringList{"1", "2", "3", "4", "5"} << 3015 << 870 << 5136 << 5
                                  << "0/5";
    // "MURCIELAGO" fills 10 slots; "AZUL" would cross into row 2, so it starts at slot 15.
    QTest::newRow("two rows") << "MURCIELAGO AZUL" << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10",
                                                                  "15", "16", "17", "18"}
                              << 6015 << 1590 << 3936 << 18 << "0/14";
    // The space takes slot 6 without an underline, and the two digits count as letters to find: 5
    // + 2 = 7.
    QTest::newRow("digits are letters") << "ROUTE 66" << QStringList{"1", "2", "3", "4", "5", "7", "8"} << 4815
                                        << 870 << 4416 << 8 << "0/7";
}

void TestGameScreen::layout()
{
    QFETCH(QString, phrase);
    QFETCH(QStringList, used);
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeight);
    QFETCH(int, frameLeft);
    QFETCH(int, lastSlot);
    QFETCH(QString, counter);
    Game t;
    t.start(phrase, QStringLiteral("ANIMALES"));
    FrmGame &g = t.game();
    QCOMPARE(shownSlots(g), used);
    // At the start no letter shows, only the underlines checked above. The slot number is the
    // failure message, since the loop would not tell which one it was.
    for (int k = 1; k <= 42; ++k)
        QVERIFY2(gameControls(g).lblLetter[k]->isHidden(), qPrintable(QString::number(k)));
    QCOMPARE(gameControls(g).frmeMagic->twipsWidth(), frameWidth);
    QCOMPARE(gameControls(g).frmeMagic->twipsHeight(), frameHeight);
    QCOMPARE(gameControls(g).frmeMagic->left(), frameLeft);
    QCOMPARE(gameControls(g).frmeMagic->top(), centredFrameTop({3000, 720, 8655, 3975}, frameHeight));
    QCOMPARE(gameControls(g).lblCont->caption(), counter);
    QVERIFY(!gameControls(g).lblCont->isHidden());
    // Right-aligned under the last letter slot.
    QCOMPARE(gameControls(g).lblCont->left() + gameControls(g).lblCont->twipsWidth(), slotLeft(lastSlot) + 495);
    QCOMPARE(gameControls(g).lblCont->top(), slotTop(lastSlot) + 495);
    // mid(2) drops the "0/" and leaves the number of letters. Slots skipped to reach the next row
    // count as spaces too: "MURCIELAGO AZUL" ends in slot 18 with 14 letters, so the count is 4
    // and not 1.
    QCOMPARE(g.fSpaceCount, t.state().gPhraseBoard.size() - counter.mid(2).toInt());
    QCOMPARE(gameControls(g).lblTopic->caption(), "ANIMALES");
    // The picture sits inside the frame, so the negative offset cancels the frame's own position
    // and keeps it lined up with the background behind.
    QCOMPARE(gameControls(g).imgBack[2]->left(), -frameLeft);
    QCOMPARE(gameControls(g).lblStatus->caption(), "JUGANDO");
    QCOMPARE(gameControls(g).lblPlay[0]->caption(), "OTRA PARTIDA");
    QVERIFY(!gameControls(g).frmeBoard->isHidden());
    QVERIFY(gameControls(g).mWrite->isEnabled());
    QCOMPARE(g.fSoundNo, 2);
}

void TestGameScreen::hiddenLettersShowRealLettersAtTheEnd()
{
    Game t;
    FrmGame &g = t.game();
    // Checked before the start, because the new game writes the question marks into the slots as
    // it lays out the phrase.
    gameControls(g).mHide->setChecked(true);
    t.start(QStringLiteral("ÁRBOL ÑU"));
    for (int k : {1, 2, 3, 4, 5, 7, 8})
        QCOMPARE(gameControls(g).lblLetter[k]->caption(), "?");
    QCOMPARE(gameControls(g).lblLetter[6]->caption(), " ");
    t.state().gState = 3;
    // Reads gState to tell the end of a game from its start, which is why the state is forced
    // first. Each question mark then gives way to the real letter, accent included.
    g.ePutMagicWord();
    QCOMPARE(gameControls(g).lblLetter[1]->caption(), "Á");
    QCOMPARE(gameControls(g).lblLetter[7]->caption(), "Ñ");
    QVERIFY(!gameControls(g).lblLetter[7]->isHidden());
    QVERIFY(gameControls(g).lblLetter[6]->isHidden());  // a space shows nothing
    QCOMPARE(gameControls(g).lblLetter[7]->ink(), t.state().gDesignColor);  // a victory keeps the normal ink
}

void TestGameScreen::deathRevealsMissingLettersInRed()
{
    Game t;
    t.start(QStringLiteral("CASA"));
    FrmGame &g = t.game();
    // Only slot 2 is shown although slot 4 holds an A as well. What counts for the red ink is
    // whether that slot was still hidden, not whether the letter was guessed, so slot 4 is
    // expected red.
    gameControls(g).lblLetter[2]->show();  // the player found one A
    t.state().gState = 2;
    g.ePutMagicWord();
    QCOMPARE(gameControls(g).lblLetter[2]->ink(), rgb(0, 0, 0));
    for (int k : {1, 3, 4}) {
        QCOMPARE(gameControls(g).lblLetter[k]->ink(), rgb(250, 30, 30));
        QVERIFY(!gameControls(g).lblLetter[k]->isHidden());
    }
}

void TestGameScreen::overlongBoardTextIsCut()
{
    Game t;
    FrmGame &g = t.game();
    SharedState &s = t.state();
    // What a word of more than 14 letters can make of the board text.
    s.gPhraseBoard = s.gPhraseCopy = QString(44, QLatin1Char('A'));
    s.gPhrase = s.gPhraseBoard;
    // Called directly, since start() would prepare the phrase again and replace the board text set
    // above. Two of the 44 characters must go from both texts, or the layout would run past the
    // last slot.
    g.ePlayNewGame();
    QCOMPARE(s.gPhraseBoard.size(), 42);
    QCOMPARE(s.gPhraseCopy.size(), 42);
    QCOMPARE(gameControls(g).lblCont->caption(), "0/42");
    QCOMPARE(gameControls(g).lblCont->top(), slotTop(42) + 495);
}

void TestGameScreen::nextLayoutShrinksTheFrame()
{
    Game t;
    // With 14 slots to a row this breaks into "UNO DOS TRES", "CUATRO CINCO" and "SEIS SIETE".
    // SEIS would start in slot 28, the last of row 2, so it moves on to 29. Three rows are needed
    // so that the next, shorter phrase has something to shrink.
    t.start(QStringLiteral("UNO DOS TRES CUATRO CINCO SEIS SIETE"));
    FrmGame &g = t.game();
    QCOMPARE(gameControls(g).frmeMagic->twipsHeight(), 2 * 720 + 495 + 375);
    t.state().gState = 3;
    g.eResetGame();
    t.start(QStringLiteral("PERRO"));
    QCOMPARE(gameControls(g).frmeMagic->twipsWidth(), 3015);
    QCOMPARE(gameControls(g).frmeMagic->twipsHeight(), 870);
}

void TestGameScreen::marksShownFromTheStart_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<QString>("marks");  // the slots that show a mark from the start, e.g. "5-"
    QTest::addColumn<QString>("counter");
    QTest::addColumn<int>("lastSlot");
    // The two hyphens fill slots 5 and 7 and are left out of the count: 11 slots less 2 marks
    // leave 9 letters.
    QTest::newRow("hyphens") << "ROCK-N-ROLL" << false << "5- 7-" << "0/9" << 11;
    // Hiding letters does not touch the marks: they show themselves and not a question mark.
    QTest::newRow("hyphens, hidden letters") << "ROCK-N-ROLL" << true << "5- 7-" << "0/9" << 11;
    // The mark in the last slot widens the frame and carries the counter.
    QTest::newRow("apostrophe and a closing mark") << "DON'T PANIC!" << false << "4' 12!" << "0/9" << 12;
    // Ç is shown from the start like a mark because no key could ever uncover it. Only A, V and A
    // remain to be found, so the counter ends in 3.
    QTest::newRow("a letter no key finds") << "ÇA VA" << false << "1Ç" << "0/3" << 5;
}

void TestGameScreen::marksShownFromTheStart()
{
    QFETCH(QString, phrase);
    QFETCH(bool, hidden);
    QFETCH(QString, marks);
    QFETCH(QString, counter);
    QFETCH(int, lastSlot);
    Game t;
    FrmGame &g = t.game();
    gameControls(g).mHide->setChecked(hidden);
    t.start(phrase);
    QStringList shown;
    for (int k = 1; k <= 42; ++k) {
        if (!gameControls(g).lblLetter[k]->isHidden()) {
            // Slot number and caption are joined in the form of the marks column, for example
            // "5-", so one comparison covers both which slots show and what they show.
            shown << QString::number(k) + gameControls(g).lblLetter[k]->caption();
            QVERIFY(gameControls(g).lnLetter[k]->isHidden());  // a mark is no letter to find: no underline
        }
    }
    QCOMPARE(shown.join(u' '), marks);
    QCOMPARE(gameControls(g).lblCont->caption(), counter);
    QCOMPARE(gameControls(g).lblCont->left() + gameControls(g).lblCont->twipsWidth(), slotLeft(lastSlot) + 495);
    // The frame reaches to the right edge of the last slot even when that slot holds a mark and no
    // letter.
    QCOMPARE(gameControls(g).frmeMagic->twipsWidth(), slotLeft(lastSlot) + 495);
    // The end shows the phrase; after a death the marks keep the normal ink.
    t.state().gState = 2;
    g.ePutMagicWord();
    // Dropping the last character leaves the slot number, so "12!" leads back to slot 12.
    for (const QString &mark : shown)
        QCOMPARE(gameControls(g).lblLetter[mark.chopped(1).toInt()]->ink(), t.state().gDesignColor);
}

// ---- life cycle ----

void TestGameScreen::blinkCycle()
{
    for (bool english : {false, true}) {
        Game t(english);
        FrmGame &g = t.game();
        g.tmrState_Timer();
        QCOMPARE(gameControls(g).lblStatus->caption(), english ? "NEW GAME" : "NUEVA PARTIDA");  // no game: no blink
        t.start(QStringLiteral("PERRO"));
        const QString w = english ? QStringLiteral("PLAYING") : QStringLiteral("JUGANDO");
        // The caption has four steps: one, two and three dots on each side, then none. The fifth
        // entry repeats the first to prove that the cycle starts again.
        const QStringList cycle{". " + w + " .", ".. " + w + " ..", "... " + w + " ...", w, ". " + w + " ."};
        for (const QString &expected : cycle) {
            g.tmrState_Timer();
            QCOMPARE(gameControls(g).lblStatus->caption(), expected);
        }
        t.state().gState = 3;
        // Written by hand because forcing the state does not run the end of the game. A tick after
        // the end must leave this caption alone.
        gameControls(g).lblStatus->setCaption(english ? QStringLiteral("VICTORY!") : QStringLiteral("¡VICTORIA!"));
        g.tmrState_Timer();
        QCOMPARE(gameControls(g).lblStatus->caption(), english ? "VICTORY!" : "¡VICTORIA!");
    }
}

void TestGameScreen::playButton_data()
{
    QTest::addColumn<int>("gameState");
    QTest::addColumn<int>("mistakes");
    // Rows that ask nothing carry 0. That answer is still queued but not used, and the messages
    // column proves that no question came.
    QTest::addColumn<int>("answer");  // to the question, when one is asked
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("reset");

    const QString ask = QStringLiteral("Estás por abandonar esta partida, ¿quieres continuar?");
    const QString refuse = QStringLiteral(
        "Tienes muchos errores para poder abandonar la partida, continúa o reinicia el juego.");
    QTest::newRow("state 0 goes on") << 0 << 0 << 0 << QStringList{} << true;
    QTest::newRow("playing, 3 strikes, Yes") << 1 << 3 << int(Platform::Answer::Yes) << QStringList{ask} << true;
    // Up to three strikes the button asks before giving the game up; from four on it refuses
    // without asking. The last two rows show that this holds only in play: after an end neither 6
    // nor 5 strikes stop the next game.
    QTest::newRow("playing, 2 strikes, No") << 1 << 2 << int(Platform::Answer::No) << QStringList{ask} << false;
    QTest::newRow("playing, 4 strikes refused") << 1 << 4 << 0 << QStringList{refuse} << false;
    QTest::newRow("playing, 5 strikes refused") << 1 << 5 << 0 << QStringList{refuse} << false;
    QTest::newRow("after a death with 6") << 2 << 6 << 0 << QStringList{} << true;
    QTest::newRow("after a victory with 5") << 3 << 5 << 0 << QStringList{} << true;
}

void TestGameScreen::playButton()
{
    QFETCH(int, gameState);
    QFETCH(int, mistakes);
    QFETCH(int, answer);
    QFETCH(QStringList, messages);
    QFETCH(bool, reset);
    // Classic mode: the phrase entry is not open in this test, so the reset is what shows.
    Game t(false, [](SharedState &s) { s.gClassicMode = true; });
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    // Forced after start(), which would otherwise put the state back to a game in play.
    t.state().gState = Integer(gameState);
    t.state().gMistakes = Integer(mistakes);
    t.platform.questionAnswers.enqueue(Platform::Answer(answer));
    g.ePlayButton();
    QCOMPARE(t.platform.messageTexts(), messages);
    // The reset is seen in two places that have to agree: the state returns to 0 and the captions
    // of the letters are emptied.
    QCOMPARE(t.state().gState == 0, reset);
    QCOMPARE(gameControls(g).lblLetter[1]->caption().isEmpty(), reset);
}

void TestGameScreen::playButtonWaitsForTheScoreCount()
{
    Game t;
    FrmGame &g = t.game();
    // A count of -1 stands for no word lists at all and brings the message before anything else
    // happens.
    t.state().gTopicCount = -1;
    g.ePlayButton();
    QCOMPARE(t.platform.messageTexts(),
             QStringList{"No hay palabras para jugar aquí. Trae archivos con palabras a la carpeta 'Temas' del juego "
                         "y reinicia."});
    t.state().gTopicCount = 0;
    t.state().gClassicMode = true;
    t.start(QStringLiteral("PERRO"));
    t.state().gState = 3;
    // Stands in for the points still being counted after a victory. While this timer is active the
    // button does nothing and shows no message; once it is stopped, the same click goes through
    // and resets the game.
    gameControls(g).tmrScore.start();
    g.ePlayButton();
    QCOMPARE(t.state().gState, 3);
    gameControls(g).tmrScore.stop();
    g.ePlayButton();
    QCOMPARE(t.state().gState, 0);
}

void TestGameScreen::lostPointsKeepTheEndedGame()
{
    // The zero has to be in the state before the load, which writes the score caption that is
    // checked next.
    Game t(true, [](SharedState &s) { s.gScoreSaved = 0; });
    FrmGame &g = t.game();
    QCOMPARE(gameControls(g).lblScore->caption(), "ZERO SCORE/ 0");
    t.start(QStringLiteral("DOG"));
    t.state().gState = 2;
    g.ePlayButton();
    QCOMPARE(t.platform.messageTexts(),
             QStringList{"You have lost all your points, to replay arcade mode restart the game."});
    // The refusal leaves the ended game as it was: still lost, with its phrase on the board, and
    // not half reset.
    QCOMPARE(t.state().gState, 2);
    QCOMPARE(gameControls(g).lblLetter[1]->caption(), "D");
}

void TestGameScreen::resetClearsTheBoard()
{
    Game t;
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    // From here to the timer start, the test puts on the screen what a played game leaves behind:
    // a used key, a strike, the search button and a running clock. The reset has to undo each of
    // them.
    gameControls(g).lblKey[3]->hide();
    gameControls(g).shpKey[3]->hide();
    gameControls(g).lblStrike[0]->setCaption(QStringLiteral("X"));
    gameControls(g).lblFinder[0]->show();
    gameControls(g).lblTime->show();
    gameControls(g).tmrTime.start();
    g.eResetGame();
    QCOMPARE(shownSlots(g), QStringList{});
    QVERIFY(!gameControls(g).lblKey[3]->isHidden() && !gameControls(g).shpKey[3]->isHidden());
    QVERIFY(gameControls(g).lblStrike[0]->caption().isEmpty());
    QVERIFY(gameControls(g).lblFinder[0]->isHidden() && gameControls(g).lblTime->isHidden() && gameControls(g).lblCont->isHidden() && gameControls(g).frmeBoard->isHidden());
    QVERIFY(!gameControls(g).tmrTime.isActive());
    QCOMPARE(gameControls(g).lblTopic->caption(), "(TEMA)");
    QCOMPARE(gameControls(g).lblPlay[0]->caption(), "JUGAR");
}

void TestGameScreen::playButtonMouse()
{
    Game t(false, [](SharedState &s) { s.gClassicMode = true; });
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("PERRO"));
    t.state().gState = 3;
    // The mouse goes to the button's face, lblPlay(1), while the pressed look appears on the
    // caption, lblPlay(0). Both have to act as one button.
    QTest::mousePress(gameControls(g).lblPlay[1], Qt::LeftButton);
    QCOMPARE(gameControls(g).lblPlay[0]->ink(), rgb(200, 200, 200));
    QCOMPARE(t.state().gState, 3);  // the press alone does nothing
    QTest::mouseRelease(gameControls(g).lblPlay[1], Qt::LeftButton);
    QCOMPARE(gameControls(g).lblPlay[0]->ink(), rgb(250, 250, 250));
    QCOMPARE(t.state().gState, 0);  // the click went on to the next game
}

void TestGameScreen::rightClickOpensTheMenu_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("opens");
    QTest::newRow("play button, right") << "lblPlay(1)" << int(Qt::RightButton) << true;
    QTest::newRow("play caption, right") << "lblPlay(0)" << int(Qt::RightButton) << true;
    QTest::newRow("background, right") << "imgBack(0)" << int(Qt::RightButton) << true;
    QTest::newRow("board background, right") << "imgBack(2)" << int(Qt::RightButton) << true;
    QTest::newRow("background, left") << "imgBack(0)" << int(Qt::LeftButton) << false;
}

void TestGameScreen::rightClickOpensTheMenu()
{
    QFETCH(QString, control);
    QFETCH(int, button);
    QFETCH(bool, opens);
    Game t;
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("PERRO"));
    // The controls carry their name and index as object name, for example "imgBack(2)". An unknown
    // name gives null, which the check below turns into a failure and not a crash.
    auto *target = g.findChild<QWidget *>(control);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::MouseButton(button), Qt::NoModifier, QPoint(3, 3));
    // The menu is open while the test goes on, so it must not be run as a blocking call: the click
    // above would then not return until someone closed it.
    QCOMPARE(gameControls(g).mMenu->isVisible(), opens);
    QCOMPARE(t.state().gState, 1);  // nothing else happens: the game goes on
    // An open popup menu takes the mouse and keyboard, so it is closed before the next row runs.
    gameControls(g).mMenu->hide();
}

// ---- menu ----

void TestGameScreen::backToStart_data()
{
    QTest::addColumn<int>("gameState");
    QTest::addColumn<int>("mistakes");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("messageKind");  // -1 none
    QTest::addColumn<bool>("leaves");
    QTest::newRow("state 0") << 0 << 0 << 0 << -1 << true;
    QTest::newRow("after a death") << 2 << 6 << 0 << -1 << true;
    QTest::newRow("after a victory") << 3 << 4 << 0 << -1 << true;
    QTest::newRow("2 strikes, Yes") << 1 << 2 << int(Platform::Answer::Yes) << int(Platform::Message::Question)
                                    << true;
    QTest::newRow("2 strikes, No") << 1 << 2 << int(Platform::Answer::No) << int(Platform::Message::Question) << false;
    QTest::newRow("5 strikes refused") << 1 << 5 << 0 << int(Platform::Message::Information) << false;
}

void TestGameScreen::backToStart()
{
    QFETCH(int, gameState);
    QFETCH(int, mistakes);
    QFETCH(int, answer);
    QFETCH(int, messageKind);
    QFETCH(bool, leaves);
    Game t;
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    t.state().gState = Integer(gameState);
    t.state().gMistakes = Integer(mistakes);
    // Differs from the saved score of 1000, so finding 2350 there at the end proves that the
    // unload wrote it.
    t.state().gScore = 2350;
    t.platform.questionAnswers.enqueue(Platform::Answer(answer));
    // May unload the screen, so g is not used after this call; only the state, the platform and
    // the program are asked.
    g.mBack_Click();
    QCOMPARE(t.platform.messages.size(), messageKind < 0 ? 0 : 1);
    if (messageKind >= 0)
        QCOMPARE(int(t.platform.messages[0].kind), messageKind);
    QCOMPARE(!t.program.isOpen(ScreenId::Game), leaves);
    if (leaves) {
        QCOMPARE(t.state().gState, 0);
        QCOMPARE(t.state().gScoreSaved, 2350.0);  // the unload keeps the arcade score
    }
}

void TestGameScreen::rebootAsksEvenWithManyStrikes()
{
    Game t;
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    // Five strikes make the play button and the way back to the menu refuse. The restart still
    // asks, so a player in that position has a way out.
    t.state().gMistakes = 5;
    t.platform.questionAnswers.enqueue(Platform::Answer::No);
    g.mReboot_Click();
    QCOMPARE(t.platform.messageTexts(),
             QStringList{"Estás por abandonar esta partida, ¿quieres continuar?"});
    QVERIFY(t.program.isOpen(ScreenId::Game));
    // The first answer was used up by the click above. The same question now gets a Yes, and the
    // screen closes.
    t.platform.questionAnswers.enqueue(Platform::Answer::Yes);
    g.mReboot_Click();
    QVERIFY(!t.program.isOpen(ScreenId::Game));
}

void TestGameScreen::f2InStateZeroReturnsAtOnce()
{
    Game t;
    FrmGame &g = t.game();
    g.show();
    // With no game in play there is nothing to give up, so the key leaves the screen without a
    // question.
    QTest::keyClick(&g, Qt::Key_F2);
    QVERIFY(t.platform.messages.isEmpty());
    QVERIFY(!t.program.isOpen(ScreenId::Game));
}

void TestGameScreen::menuItems()
{
    Game t;
    FrmGame &g = t.game();
    QStringList items;
    for (QAction *a : gameControls(g).mMenu->actions())
        items << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // The text after a tab is the shortcut that Qt draws at the right of the item. The outer
    // parentheses are needed: without them the commas in the braces would split the arguments of
    // the macro.
    QCOMPARE(items, (QStringList{"Volver a Inicio\tF2", "Reiniciar juego\tF3", "Estadísticas\tF4", "-", "Selección", "-",
                                 "Escribir respuesta\tCtrl+E", "Pista\tF7", "-", "Mostrar sonidos\tCtrl+S",
                                 "Primera letra\tCtrl+L", "Letras ocultas\tCtrl+O", "Colores suaves", "-", "Acerca",
                                 "Ayuda\tF1", "-", "Importar listas de palabras…\tF6", "Hablar en voz alta"}));
    QStringList ways;
    for (QAction *a : gameControls(g).mAuto->actions())
        ways << (a->isSeparator() ? QStringLiteral("-") : a->text());
    QCOMPARE(ways, (QStringList{"Manual\tCtrl+M", "Repetición\tCtrl+R", "Turista\tCtrl+T", "-", "Aleatorio\tCtrl+A",
                                "Oculto"}));
    // There is nothing to answer before a game starts; layout() checks that the start enables this
    // item.
    QVERIFY(!gameControls(g).mWrite->isEnabled());
    QVERIFY(gameControls(g).mDoWay[0]->isChecked());
    QVERIFY(!gameControls(g).mDoWay[1]->isEnabled() && !gameControls(g).mDoWay[2]->isEnabled());
    QVERIFY(gameControls(g).mAuto->isEnabled());

    // A second program with its own state lives beside the first, which shows that the language
    // comes from the state given to each and is not shared between them.
    Game english(true);
    QCOMPARE(gameControls(english.game()).mBack->text(), "Back to Start\tF2");
    QCOMPARE(gameControls(english.game()).mAuto->title(), "Selection");
    QCOMPARE(gameControls(english.game()).mDoWayAll[0]->text(), "Any topic\tCtrl+A");
    QCOMPARE(gameControls(english.game()).mColor->text(), "Color transition");
}

void TestGameScreen::classicModeDisablesSelection()
{
    Game t(false, [](SharedState &s) { s.gClassicMode = true; });
    QVERIFY(!gameControls(t.game()).mAuto->isEnabled());
}

void TestGameScreen::help_data()
{
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("present") << true << false << QStringList{};
    QTest::newRow("missing") << false << false << QStringList{"El archivo de ayuda no se encuentra."};
    QTest::newRow("missing, English") << false << true << QStringList{"The help file is not found."};
}

void TestGameScreen::help()
{
    QFETCH(bool, present);
    QFETCH(bool, english);
    QFETCH(QStringList, messages);
    Game t(english);
    // The manual is looked for in the program's own folder, which is fresh for each row, so it is
    // missing unless written here.
    if (present)
        t.folder.write(QStringLiteral("QX-Manual.txt"), "help");
    t.game().mHelp_Click();
    QCOMPARE(t.platform.messageTexts(), messages);
    // The fake platform notes the path and opens nothing. A missing file must leave this list
    // empty and not only bring the message.
    QCOMPARE(t.platform.openedFiles,
             present ? QStringList{t.folder.file(QStringLiteral("QX-Manual.txt"))} : QStringList{});
}

void TestGameScreen::about_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("box");
    QTest::newRow("Spanish") << false << QStringLiteral("Quorvix|Velmora\r\nQuorvix: Versión 6.0.35");
    QTest::newRow("English") << true << QStringLiteral("Quorvix|Velmora\r\nQuorvix: Version 6.0.35");
}

void TestGameScreen::about()
{
    QFETCH(bool, english);
    QFETCH(QString, box);
    Game t(english);
    t.game().mAbout_Click();
    QCOMPARE(t.platform.aboutBoxes, QStringList{box});
}

void TestGameScreen::lookupOpensTheUrl_data()
{
    QTest::addColumn<bool>("wikipedia");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("url");
    // The phrase goes into the address in lower case and percent-encoded as UTF-8: a space becomes
    // %20 and ñ becomes %C3%B1.
    const QString bing = QStringLiteral("https://www.bing.com/search?q=el%20se%C3%B1or%20de%20los%20anillos");
    const QString wiki = QStringLiteral("https://es.wikipedia.org/wiki/el%20se%C3%B1or%20de%20los%20anillos");
    QTest::newRow("Bing") << false << false << bing;
    QTest::newRow("Wikipedia") << true << false << wiki;
    // An English interface does not change the site: the address is still that of the Spanish
    // Wikipedia.
    QTest::newRow("Wikipedia, English interface") << true << true << wiki;
}

void TestGameScreen::lookupOpensTheUrl()
{
    QFETCH(bool, wikipedia);
    QFETCH(bool, english);
    QFETCH(QString, url);
    Game t(english);
    t.state().gUseWikipedia = wikipedia;
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("EL SEÑOR DE LOS ANILLOS"));
    // "?" does nothing while the button is hidden, then looks up like a click.
    QTest::keyClick(&g, Qt::Key_Question, Qt::NoModifier);
    QVERIFY(t.platform.openedUrls.isEmpty());
    gameControls(g).lblFinder[0]->show();
    QTest::keyClick(&g, Qt::Key_Question, Qt::NoModifier);
    // The right button looks the phrase up as well, so this click and the key above make the two
    // addresses expected.
    QTest::mouseClick(gameControls(g).lblFinder[1], Qt::RightButton);
    QCOMPARE(t.platform.openedUrls, (QStringList{url, url}));
}

void TestGameScreen::lookupWithNoBrowserSaysSo_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");
    const QString url = QStringLiteral("https://www.bing.com/search?q=sol");
    QTest::newRow("Spanish") << false << QStringLiteral("No hay un navegador que pueda abrir la búsqueda:\r\n") + url;
    QTest::newRow("English") << true << QStringLiteral("There is no web browser to open the search:\r\n") + url;
}

void TestGameScreen::lookupWithNoBrowserSaysSo()
{
    QFETCH(bool, english);
    QFETCH(QString, message);
    Game t(english);
    // The platform still notes the address it was asked to open but reports failure. The message
    // then carries the address, so that the player can copy it to another device.
    t.platform.openSucceeds = false;
    FrmGame &g = t.game();
    t.start(QStringLiteral("SOL"));
    // Calls the slot itself, as the button is still hidden while the game is in play.
    g.lblFinder_Click(0);
    QCOMPARE(t.platform.openedUrls.size(), 1);
    QCOMPARE(t.platform.messages.size(), 1);
    QCOMPARE(t.platform.messages.first().kind, Platform::Message::Information);
    QCOMPARE(t.platform.messages.first().text, message);
}

// ---- colours ----

void TestGameScreen::flashAndItsUndoing()
{
    Game t;
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    g.ePutNewColor(rgb(250, 30, 30));
    // The running timer is what marks a flash as going on. Without it the tick below would be free
    // to paint the base colour over the red.
    gameControls(g).tmrColor.start();
    g.tmrSmooth_Timer();  // the drift's repaint waits for the flash to end
    QCOMPARE(gameControls(g).lblBluebar[0]->backColor(), rgb(250, 30, 30));
    // Darker parts follow the flash by the same rule of 50 less in each channel: 250, 30, 30 gives
    // 200, 0, 0, with the last two stopped at zero.
    QCOMPARE(gameControls(g).shpPlay->fillColor(), rgb(200, 0, 0));
    // In play, the end of the flash stops the timer and brings back the base colour and its dark
    // shade.
    g.tmrColor_Timer();
    QVERIFY(!gameControls(g).tmrColor.isActive());
    QCOMPARE(gameControls(g).lblBluebar[1]->backColor(), kDefaultBase);
    QCOMPARE(gameControls(g).lnStrike[6]->color(), rgb(0, 90, 170));
}

void TestGameScreen::endColourStaysUntilReset()
{
    Game t;
    FrmGame &g = t.game();
    t.start(QStringLiteral("PERRO"));
    t.state().gState = 3;
    g.ePutNewColor(rgb(30, 180, 30));
    // With the game won, neither the end of the flash nor a drift tick may take the green away;
    // only the reset below does.
    g.tmrColor_Timer();
    g.tmrSmooth_Timer();
    QCOMPARE(gameControls(g).lblStatus->backColor(), rgb(30, 180, 30));
    g.eResetGame();
    QCOMPARE(gameControls(g).lblStatus->backColor(), kDefaultBase);
}

void TestGameScreen::transitionDriftsAndToggleOffSnapsBack()
{
    Game t;
    FrmGame &g = t.game();
    // Each tick takes one number to choose a channel and moves it by 3. Two steps on red and one
    // on green turn 20, 140, 220 into 26, 143, 220.
    t.platform.randomNumbers << 0.1 << 0.1 << 0.5;  // red, red, green
    g.mColor_Click();
    QVERIFY(gameControls(g).mColor->isChecked());
    g.tmrSmooth_Timer();
    g.tmrSmooth_Timer();
    g.tmrSmooth_Timer();
    QCOMPARE(t.state().gColorAccent, rgb(26, 143, 220));
    QCOMPARE(gameControls(g).lblBluebar[0]->backColor(), rgb(26, 143, 220));
    // Switching off does not leave the drifted colour in place: both the state and the bars go
    // straight back to the default.
    g.mColor_Click();
    QVERIFY(!gameControls(g).mColor->isChecked());
    QCOMPARE(t.state().gColorAccent, kDefaultBase);
    QCOMPARE(gameControls(g).lblBluebar[0]->backColor(), kDefaultBase);
    QCOMPARE(t.platform.beeps, 0);  // both clicks saved the settings
}

void TestGameScreen::keyHoverAndRestore()
{
    Game t;
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("PERRO"));
    // What a move over "A" and then over "B" leaves, as the keyboard paints it.
    gameControls(g).shpKey[1]->setFillColor(g.fKeyColors[1].hover);
    gameControls(g).lblKey[1]->setInk(rgb(250, 250, 250));
    // Marks "B" as the key under the pointer. eRestoreColor passes over this one key, so "A" gets
    // its normal face back and "B" does not.
    g.fHoverKey = 2;
    gameControls(g).shpKey[2]->setFillColor(g.fKeyColors[2].hover);
    gameControls(g).lblKey[2]->setInk(rgb(250, 250, 250));
    g.eRestoreColor();
    QCOMPARE(gameControls(g).shpKey[1]->fillColor(), rgb(230, 230, 230));
    QCOMPARE(gameControls(g).lblKey[1]->ink(), rgb(0, 0, 0));
    QCOMPARE(gameControls(g).shpKey[2]->fillColor(), kDefaultBase);  // the hovered key keeps its colours
    // A move over the status label restores every key.
    QTest::mouseMove(gameControls(g).lblStatus, QPoint(5, 5));
    // Sent straight to the label, so the check does not depend on the window system turning a
    // moved cursor into an event.
    QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), gameControls(g).lblStatus->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(gameControls(g).lblStatus, &move);
    // Once no key is marked as hovered, the restore reaches "B" too and gives it back its light
    // face and black ink.
    QCOMPARE(g.fHoverKey, 0);
    QCOMPARE(gameControls(g).shpKey[2]->fillColor(), rgb(250, 250, 250));
    QCOMPARE(gameControls(g).lblKey[2]->ink(), rgb(0, 0, 0));
}

// The pointer leaves the window from the key it hovers: no move over another control comes,
// and the key must still lose its hover colour.
void TestGameScreen::keyHoverUndoneWhenThePointerLeaves()
{
    Game t;
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("PERRO"));
    // Goes through the real move handling and not through fields set by hand, so the hovered key
    // and its colour have to come from the screen itself.
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), gameControls(g).lblKey[15]->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(gameControls(g).lblKey[15], &move);
    QCOMPARE(g.fHoverKey, 15);
    QCOMPARE(gameControls(g).shpKey[15]->fillColor(), g.fKeyColors[15].hover);
    // Given to the form itself, as Qt does when the pointer leaves the window, with no move over
    // another control before it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&g, &leave);
    QCOMPARE(g.fHoverKey, 0);
    QCOMPARE(gameControls(g).shpKey[15]->fillColor(), g.fKeyColors[15].normal);
    QCOMPARE(gameControls(g).lblKey[15]->ink(), rgb(0, 0, 0));
}

void TestGameScreen::keyFacesFromTheLoad_data()
{
    QTest::addColumn<int>("design");
    for (int design = 0; design < 4; ++design)
        QTest::addRow("design %d", design) << design;
}

void TestGameScreen::keyFacesFromTheLoad()
{
    QFETCH(int, design);
    Game t;
    // Set before the load, since the faces must be right from then on. The expected colours are
    // the same for all four designs: the design changes the board and not the keyboard.
    t.state().gDesign = Integer(design);
    FrmGame &g = t.game();
    g.show();
    // Started from the keyboard: no mouse has been over the screen.
    t.start(QStringLiteral("PERRO"));
    const Long grey = rgb(230, 230, 230), light = rgb(250, 250, 250);
    for (int k = 1; k <= 40; ++k) {
        // The keys with a grey face by number, among them "A" (1) and WRITE (40); the rest are
        // light.
        const bool greyKey = QList<int>{1, 5, 9, 16, 22, 28, 38, 39, 40}.contains(k);
        QCOMPARE(gameControls(g).shpKey[k]->fillColor(), greyKey ? grey : light);
        QCOMPARE(gameControls(g).lblKey[k]->ink(), rgb(0, 0, 0));
    }
    // What the player sees: the face of "A" beside that of "B", and the WRITE key.
    const QImage keys = gameControls(g).frmeBoard->grab().toImage();
    const int y = 300 / kTwipsPerPixel;
    // Keys stand 720 twips apart, so "B" begins at 720. WRITE is 13 keys further on than "A", at
    // 9360, and 480 lower. Each point lies 100 in and 300 down from the key's corner, clear of the
    // caption.
    QCOMPARE(keys.pixelColor(100 / kTwipsPerPixel, y), QColor(230, 230, 230));
    QCOMPARE(keys.pixelColor((720 + 100) / kTwipsPerPixel, y), QColor(250, 250, 250));
    QCOMPARE(keys.pixelColor((9360 + 100) / kTwipsPerPixel, (480 + 300) / kTwipsPerPixel), QColor(230, 230, 230));
}

void TestGameScreen::designColoursOnTheBoard_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QColor>("underline");
    QTest::addColumn<QColor>("ink");
    QTest::addColumn<QColor>("tile");
    const QColor black(0, 0, 0), base(20, 140, 220), light(250, 250, 250);
    // Designs 0 and 1 write dark or coloured letters on light tiles, and 2 and 3 write light
    // letters on filled ones. Only in 0 and 1 do underline and ink share a colour.
    QTest::newRow("0 black on the board") << 0 << black << black << light;
    QTest::newRow("1 base colour on the board") << 1 << base << base << light;
    QTest::newRow("2 light on black tiles") << 2 << black << light << black;
    QTest::newRow("3 light on base tiles") << 3 << base << light << base;
}

void TestGameScreen::designColoursOnTheBoard()
{
    QFETCH(int, design);
    QFETCH(QColor, underline);
    QFETCH(QColor, ink);
    QFETCH(QColor, tile);
    Game t;
    t.state().gDesign = Integer(design);
    FrmGame &g = t.game();
    g.show();
    t.start(QStringLiteral("MM"));
    // Shown by hand, since a letter not yet found paints neither its tile nor its strokes.
    gameControls(g).lblLetter[1]->show();
    const QImage board = gameControls(g).frmeMagic->grab().toImage();
    const int x0 = slotLeft(1) / kTwipsPerPixel, size = kSlotSize / kTwipsPerPixel;
    // Two pixels in from the corner the tile is already painted and the strokes of the letter have
    // not begun.
    QCOMPARE(board.pixelColor(x0 + 2, 2), tile);                                  // the tile's corner
    QCOMPARE(board.pixelColor(x0 + size / 2, 480 / kTwipsPerPixel), underline);   // under the letter
    bool inkFound = false;                                                         // the M's strokes
    // Smoothed edges blend ink and tile, so one pixel of the exact colour is enough. The rows
    // searched have to end above the underline, because in designs 0 and 1 the line has the colour
    // of the ink and would pass for the letter.
    for (int y = 0; y < 30 && !inkFound; ++y)
        for (int x = x0; x < x0 + size; ++x)
            inkFound = inkFound || board.pixelColor(x, y) == ink;
    QVERIFY(inkFound);
    QCOMPARE(toQColor(t.state().gDesignColor), ink);
}

QTEST_MAIN(TestGameScreen)
#include "tst_game_screen.moc"

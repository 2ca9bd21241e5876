/*
 * Drives a game form through the PlayTable helper and checks what a guess leaves behind: board
 * text, counter, strikes, status colours, recorded sounds and hidden keys. Tests build their own
 * PlayTable, so no game state passes from one to the next. Letters arrive by typing, by input
 * method commits, by simulated mouse events or by calling the form's handlers directly. Most tests
 * follow one order: set options, start a phrase, guess, then compare. Timers and queued sounds are
 * stepped by hand with tmrColor_Timer() and playPendingSound(), so no test waits for real time.
 */
#include "support/play_table.h"

#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QtTest>

using namespace qx;

// Guessing: physical keys and on-screen keys, matching with accents folded, the flashes, the
// counter, the keys that disappear, and the mouse looks of the keys.
class TestGuessing : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, before the first test function.
    void initTestCase() { installTestMessageFilter(); }

    // Qt Test pairs a slot with the slot of the same name plus _data and runs it once for each
    // row. Rename both together, or the test loses its rows and its QFETCH calls find no data.
    void keysStandWhereTheKeyboardHasThem_data();
    void keysStandWhereTheKeyboardHasThem();
    void guessReveals_data();
    void guessReveals();
    void committedTextGuessesAsTyped_data();
    void committedTextGuessesAsTyped();
    void foundLetterFlashesGreenAndPlaysTheLetterSound();
    void repeatsFlashYellowAndCostNothing_data();
    void repeatsFlashYellowAndCostNothing();
    void wrongLetterFlashesRedUntilTheColourTimer();
    void lastLetterWinsWithoutLetterSoundOrFade();
    void keysOutsideAGameDoNothing();
    void clickOnAKeyGuessesItsCaption();
    void numberRowOpensAndCloses();
    void keyLooksFollowTheMouse();
    void heldButtonFreezesTheLooks();
};

// Keys step by 720 twips but are 735 wide, so neighbours overlap by 15. N, the 14th key, therefore
// stands at 13 * 720 = 9360, and Z, the 13th of its row, at 12 * 720 = 8640. Both wide keys end at
// the same right edge: 10080 + 1455 and 9360 + 2175 are both 11535. Left and top are relative to
// the frame named in the last column, which is why "1" is at 0 like "A".
void TestGuessing::keysStandWhereTheKeyboardHasThem_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("frame");
    QTest::newRow("A") << 1 << "A" << 0 << 0 << 735 << "frmeBoard";
    QTest::newRow("N") << 14 << "N" << 9360 << 0 << 735 << "frmeBoard";
    QTest::newRow("123") << 38 << "123" << 10080 << 0 << 1455 << "frmeBoard";
    QTest::newRow("Ñ") << 15 << "Ñ" << 0 << 480 << 735 << "frmeBoard";
    QTest::newRow("Z") << 27 << "Z" << 8640 << 480 << 735 << "frmeBoard";
    QTest::newRow("ESCRIBIR") << 40 << "ESCRIBIR" << 9360 << 480 << 2175 << "frmeBoard";
    QTest::newRow("1") << 28 << "1" << 0 << 0 << 735 << "frmeNumbers";
    QTest::newRow("0") << 37 << "0" << 6480 << 0 << 735 << "frmeNumbers";
    QTest::newRow("(x)") << 39 << "(x)" << 7200 << 0 << 1455 << "frmeNumbers";
}

void TestGuessing::keysStandWhereTheKeyboardHasThem()
{
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(int, left);
    QFETCH(int, top);
    QFETCH(int, width);
    QFETCH(QString, frame);
    PlayTable t;
    Label *key = gameControls(t.g).lblKey[index];
    QCOMPARE(key->caption(), caption);
    QCOMPARE(key->left(), left);
    QCOMPARE(key->top(), top);
    QCOMPARE(key->twipsWidth(), width);
    QCOMPARE(key->parentWidget()->objectName(), frame);
    // The drawn face starts 15 twips inside its label and is 15 narrower, so both end at the same
    // right edge: for A the label spans 0 to 735 and the face 15 to 735.
    QCOMPARE(gameControls(t.g).shpKey[index]->left(), left + 15);
    QCOMPARE(gameControls(t.g).shpKey[index]->twipsWidth(), width - 15);
    // The number row lies over row 1 from E onwards, its "(x)" exactly where "123" is.
    QCOMPARE(gameControls(t.g).frmeNumbers->left() + gameControls(t.g).lblKey[39]->left(), gameControls(t.g).lblKey[38]->left());
    QCOMPARE(gameControls(t.g).frmeNumbers->top(), 0);
}

// In the board column a dot is a letter still hidden, and a space shows from the start. The
// counter is letters revealed over letters in the phrase, spaces left out: "ROUTE 66" has 7 and
// "LA MESA" has 6. One guess can raise it by more than one, as every match is revealed at once.
void TestGuessing::guessReveals_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("counter");
    QTest::addColumn<QString>("strikes");
    // Accented and plain letters are found together, each showing its own character.
    QTest::newRow("a finds A and Á") << "MAMÁ" << "a" << ".A.Á" << "2/4" << "______";
    QTest::newRow("capital A too") << "MAMÁ" << "A" << ".A.Á" << "2/4" << "______";
    // Folding covers accents but keeps Ñ a letter of its own, so "n" misses in AÑO and costs a
    // strike.
    QTest::newRow("Ñ is not N") << "AÑO" << "n" << "..." << "0/3" << "N_____";
    QTest::newRow("Ñ typed") << "AÑO" << "Ñ" << ".Ñ." << "1/3" << "______";
    QTest::newRow("ñ typed") << "AÑO" << "ñ" << ".Ñ." << "1/3" << "______";
    QTest::newRow("U finds Ü") << "PINGÜINO" << "u" << "....Ü..." << "1/8" << "______";
    QTest::newRow("digits are letters") << "ROUTE 66" << "6" << "..... 66" << "2/7" << "______";
    // Accented keys are not guesses: nothing happens, not even a strike.
    QTest::newRow("á ignored") << "MAMÁ" << "á" << "...." << "0/4" << "______";
    QTest::newRow("punctuation ignored") << "MAMÁ" << ",.-" << "...." << "0/4" << "______";
    // "a" reveals two letters and "l" one, which gives 3/6.
    QTest::newRow("two words") << "LA MESA" << "al" << "LA ...A" << "3/6" << "______";
}

void TestGuessing::guessReveals()
{
    QFETCH(QString, phrase);
    QFETCH(QString, typed);
    QFETCH(QString, board);
    QFETCH(QString, counter);
    QFETCH(QString, strikes);
    PlayTable t;
    t.start(phrase);
    t.type(typed);
    QCOMPARE(t.board(), board);
    QCOMPARE(gameControls(t.g).lblCont->caption(), counter);
    QCOMPARE(t.strikes(), strikes);
    // The number before the slash must equal the game's own count, so the label cannot drift from
    // the state.
    QCOMPARE(int(t.s().gRevealedCount), counter.section(u'/', 0, 0).toInt());
}

void TestGuessing::committedTextGuessesAsTyped_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("committed");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("strikes");
    QTest::addColumn<int>("answerPrompts");
    // What a dead key or a compose sequence gives: the same as the letter typed directly.
    QTest::newRow("dead-key ñ guesses Ñ") << "AÑO" << "ñ" << ".Ñ." << "______" << 0;
    QTest::newRow("dead-key ú is ignored, as a typed ú") << "ÚTIL" << "ú" << "...." << "______" << 0;
    QTest::newRow("dead-key ü is ignored") << "PINGÜINO" << "ü" << "........" << "______" << 0;
    QTest::newRow("plain letters guess") << "MAMÁ" << "ma" << "MAMÁ" << "______" << 0;
    QTest::newRow("a wrong letter strikes") << "MAMÁ" << "x" << "...." << "X_____" << 0;
    // "!" opens one input prompt and is not taken as a guess, so board and strikes stay as they
    // were.
    QTest::newRow("! asks for the answer") << "MAMÁ" << "!" << "...." << "______" << 1;
}

void TestGuessing::committedTextGuessesAsTyped()
{
    QFETCH(QString, phrase);
    QFETCH(QString, committed);
    QFETCH(QString, board);
    QFETCH(QString, strikes);
    QFETCH(int, answerPrompts);
    PlayTable t;
    t.start(phrase);
    // A composition in progress comes first, as with a real dead key. It carries preedit text and
    // no commit string, so it must not count as a guess; the letter arrives with the second event.
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(&t.g, &composing);
    QInputMethodEvent event;
    event.setCommitString(committed);
    QCoreApplication::sendEvent(&t.g, &event);
    QCOMPARE(t.board(), board);
    QCOMPARE(t.strikes(), strikes);
    QCOMPARE(t.platform().inputPrompts.size(), answerPrompts);
    // And the same characters typed on the keyboard leave the same board.
    PlayTable typed;
    typed.start(phrase);
    typed.type(committed);
    QCOMPARE(typed.board(), t.board());
    QCOMPARE(typed.strikes(), t.strikes());
}

void TestGuessing::foundLetterFlashesGreenAndPlaysTheLetterSound()
{
    PlayTable t;
    // Sound is switched on before start(), so the start sound is recorded too and the list
    // expected below begins with its 2.
    t.s().gSoundOn = true;
    t.start(QStringLiteral("MAMÁ"));
    t.playPendingSound();  // the start sound
    t.type(QStringLiteral("a"));
    QCOMPARE(gameControls(t.g).lblStatus->backColor(), t.s().gColorGreen);
    QVERIFY(gameControls(t.g).lblKey[1]->isHidden());
    QVERIFY(gameControls(t.g).shpKey[1]->isHidden());
    QVERIFY(gameControls(t.g).tmrColor.isActive());
    t.playPendingSound();
    QCOMPARE(t.soundsPlayed(), QList<int>({2, 6}));
    // The handler is called directly instead of waiting for the timer to fire.
    t.g.tmrColor_Timer();
    QCOMPARE(gameControls(t.g).lblStatus->backColor(), t.s().gColorAccent);
}

void TestGuessing::repeatsFlashYellowAndCostNothing_data()
{
    QTest::addColumn<QString>("first");
    QTest::newRow("a found letter") << "a";
    QTest::newRow("an earlier strike") << "z";
}

// The first guess may reveal or strike; the second must change neither. With "a" the counter stays
// at 2/4, and with "z" the single strike stays single.
void TestGuessing::repeatsFlashYellowAndCostNothing()
{
    QFETCH(QString, first);
    PlayTable t;
    t.s().gSoundOn = true;
    t.start(QStringLiteral("MAMÁ"));
    t.type(first);
    t.playPendingSound();
    // Taken after the first guess's sound has been played, so a sound added later can come from
    // the repeat alone.
    const int sounds = t.platform().sounds.size();
    const QString strikes = t.strikes();
    const QString counter = gameControls(t.g).lblCont->caption();
    // Ends the first guess's flash, so the yellow checked below belongs to the repeat.
    t.g.tmrColor_Timer();
    t.type(first);
    QCOMPARE(gameControls(t.g).lblStatus->backColor(), t.s().gColorYellow);
    QCOMPARE(t.strikes(), strikes);
    QCOMPARE(gameControls(t.g).lblCont->caption(), counter);
    t.playPendingSound();
    QCOMPARE(t.platform().sounds.size(), sounds);
}

void TestGuessing::wrongLetterFlashesRedUntilTheColourTimer()
{
    PlayTable t;
    t.start(QStringLiteral("MAMÁ"));
    t.type(QStringLiteral("z"));
    QCOMPARE(gameControls(t.g).lblBluebar[0]->backColor(), t.s().gColorRed);
    QCOMPARE(t.s().gMistakes, Integer(1));
    QVERIFY(gameControls(t.g).tmrColor.isActive());
    QCOMPARE(gameControls(t.g).tmrColor.interval(), 400);
    t.g.tmrColor_Timer();
    QCOMPARE(gameControls(t.g).lblBluebar[0]->backColor(), t.s().gColorAccent);
    QVERIFY(!gameControls(t.g).tmrColor.isActive());
}

// "m" reveals two letters of MAMÁ and "a" the other two, A and Á, so the second guess completes
// the phrase and the state becomes 3. The sounds show the difference: 6 for the found "m", then 5
// in place of another 6.
void TestGuessing::lastLetterWinsWithoutLetterSoundOrFade()
{
    PlayTable t;
    t.s().gSoundOn = true;
    t.start(QStringLiteral("MAMÁ"));
    t.playPendingSound();
    t.type(QStringLiteral("m"));
    t.playPendingSound();
    // Stops the timer that "m" started; otherwise the isActive() check below could see that one
    // still running.
    t.g.tmrColor_Timer();
    t.type(QStringLiteral("a"));
    QCOMPARE(t.s().gState, Integer(3));
    QVERIFY(!gameControls(t.g).tmrColor.isActive());
    t.playPendingSound();
    QCOMPARE(t.soundsPlayed(), QList<int>({2, 6, 5}));
}

void TestGuessing::keysOutsideAGameDoNothing()
{
    PlayTable t;
    t.type(QStringLiteral("a"));  // before any game
    QVERIFY(!gameControls(t.g).lblKey[1]->isHidden());
    t.start(QStringLiteral("MAMA"));
    t.type(QStringLiteral("ma"));
    QCOMPARE(t.s().gState, Integer(3));
    t.type(QStringLiteral("z"));  // after the end
    QVERIFY(!gameControls(t.g).lblKey[27]->isHidden());
    QCOMPARE(t.strikes(), QStringLiteral("______"));
    // The on-screen keys are dead too.
    t.g.lblKey_Click(26);
    QVERIFY(!gameControls(t.g).lblKey[26]->isHidden());
}

void TestGuessing::clickOnAKeyGuessesItsCaption()
{
    PlayTable t;
    t.start(QStringLiteral("AÑO"));
    // Key 15 is Ñ, which follows N at 14. Key 2 is B, absent from AÑO, so it becomes a strike.
    QTest::mouseClick(gameControls(t.g).lblKey[15], Qt::LeftButton);
    QCOMPARE(t.board(), QStringLiteral(".Ñ."));
    QVERIFY(gameControls(t.g).lblKey[15]->isHidden());
    QTest::mouseClick(gameControls(t.g).lblKey[2], Qt::LeftButton);
    QCOMPARE(t.strikes(), QStringLiteral("B_____"));
    // A right click is no click.
    QTest::mouseClick(gameControls(t.g).lblKey[3], Qt::RightButton);
    QCOMPARE(t.strikes(), QStringLiteral("B_____"));
}

void TestGuessing::numberRowOpensAndCloses()
{
    PlayTable t;
    t.start(QStringLiteral("ROUTE 66"));
    t.g.lblKey_Click(38);
    QVERIFY(!gameControls(t.g).frmeNumbers->isHidden());
    // Digits start at index 28 with "1", so "6" is 28 + 5 = 33. It reveals both sixes, hence 2/7.
    t.g.lblKey_Click(33);  // "6"
    QVERIFY(gameControls(t.g).lblKey[33]->isHidden());
    QCOMPARE(gameControls(t.g).lblCont->caption(), QStringLiteral("2/7"));
    t.g.lblKey_Click(39);
    QVERIFY(gameControls(t.g).frmeNumbers->isHidden());
}

// Vowels and consonants have different faces: at rest a vowel is rgb(230, 230, 230) and a
// consonant gColorButton; under the mouse they turn gColorRed and gColorBase. Entering a key must
// restore the one left before, and moving onto lblStatus, which is no key, sets fHoverKey back to
// 0.
void TestGuessing::keyLooksFollowTheMouse()
{
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    FrmGame &g = t.g;
    const Long light = t.s().gColorButton;
    QTest::mouseMove(gameControls(g).lblKey[1]);
    QCOMPARE(g.fHoverKey, Integer(1));
    QCOMPARE(gameControls(g).shpKey[1]->fillColor(), t.s().gColorRed);  // a vowel's hover face
    QCOMPARE(gameControls(g).lblKey[1]->ink(), light);
    QTest::mouseMove(gameControls(g).lblKey[2]);
    QCOMPARE(gameControls(g).shpKey[2]->fillColor(), t.s().gColorBase);
    QCOMPARE(gameControls(g).shpKey[1]->fillColor(), rgb(230, 230, 230));  // A back to normal
    QCOMPARE(gameControls(g).lblKey[1]->ink(), rgb(0, 0, 0));
    QTest::mouseMove(gameControls(g).lblStatus);
    QCOMPARE(g.fHoverKey, Integer(0));
    QCOMPARE(gameControls(g).shpKey[2]->fillColor(), light);

    QTest::mousePress(gameControls(g).lblKey[3], Qt::LeftButton);
    QCOMPARE(gameControls(g).shpKey[3]->fillColor(), t.s().gColorGreen);
    QCOMPARE(gameControls(g).lblKey[3]->ink(), rgb(30, 130, 30));
    QVERIFY(g.fKeyDown);
    // Released where the mouse never hovered: the normal look.
    QTest::mouseRelease(gameControls(g).lblKey[3], Qt::LeftButton);
    QVERIFY(!g.fKeyDown);
    QCOMPARE(gameControls(g).shpKey[3]->fillColor(), light);
    QCOMPARE(gameControls(g).lblKey[3]->ink(), rgb(0, 0, 0));
}

void TestGuessing::heldButtonFreezesTheLooks()
{
    PlayTable t;
    t.start(QStringLiteral("MAMA"));
    FrmGame &g = t.g;
    QTest::mouseMove(gameControls(g).lblKey[4]);
    QTest::mousePress(gameControls(g).lblKey[4], Qt::LeftButton);
    // With the button held, other keys' looks do not change.
    g.lblKey_MouseMove(5);
    QCOMPARE(g.fHoverKey, Integer(4));
    QCOMPARE(gameControls(g).shpKey[5]->fillColor(), rgb(230, 230, 230));
    QTest::mouseRelease(gameControls(g).lblKey[4], Qt::LeftButton);
    // Released on the hovered key: its hover look again (the click hid it meanwhile).
    QCOMPARE(gameControls(g).shpKey[4]->fillColor(), t.s().gColorBase);
    QCOMPARE(gameControls(g).lblKey[4]->ink(), t.s().gColorButton);
    QVERIFY(gameControls(g).lblKey[4]->isHidden());
}

// Supplies main() for this test program. The moc file is included after it because the Q_OBJECT
// class is declared in a .cpp, and its generated code needs the class definition above.
QTEST_MAIN(TestGuessing)
#include "tst_guessing.moc"

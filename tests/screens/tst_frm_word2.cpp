/*
 * Drives the topic selection inside a test program and checks what the player sees and what the
 * shared state holds afterwards. A test builds an ArcadeProgram, sets gTopicIndex or a colour
 * where it matters, and then opens the game with the selection on top, usually through openWord2.
 * Input goes in as keys, mouse events or direct click calls; results are read from the widgets,
 * arcade.state() and the recorded platform messages. A successful choice turns gState from 0 to 1,
 * closes the selection and gives input back to the game, while Escape gives input back and leaves
 * gState at 0.
 */
#include "support/arcade_program.h"

#include "ui/controls.h"

#include <QAccessible>
#include <QAction>
#include <QListWidget>
#include <QtTest>

using namespace qx;

// The topic selection as the player sees it: opened by the game screen in the manual way.
class TestFrmWord2 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void listsTopicsAndPreselects_data();
    void listsTopicsAndPreselects();
    void escapeLeavesTheGameUsable();
    void gameScreenKeepsItsLookBehind();
    void onlyTheListTakesTheFocus();
    void englishCaptions();
    void arrowsSwitchTheWay_data();
    void arrowsSwitchTheWay();
    void okStartsTheGameWithTheSwitchedWay();
    void doubleClickStartsTheGame();
    void failedChoiceKeepsTheScreenOpen_data();
    void failedChoiceKeepsTheScreenOpen();
    void buttonsShowThePressedLook();
    void designColours();
};

namespace {

// The game has to be open first, since the selection lies over it and the tests look at both.
// State that decides the preselected row or the colours must be set before this call. The
// reference belongs to the arcade's screen, so the arcade must outlive its use.
FrmWord2 &openWord2(ArcadeProgram &arcade)
{
    arcade.openGame();
    arcade.program.showScreen(ScreenId::Word2);
    return *arcade.word2();
}

// Sends the key where a real key press would land: to the focused widget if it is in this window.
// With no focus, or with the focus in another window such as the game, the window itself gets the
// key, so a test does not depend on the window having been activated.
void key(QWidget *window, Qt::Key k)
{
    QWidget *target = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
                          ? QApplication::focusWidget()
                          : window;
    QTest::keyClick(target, k);
}

}  // namespace

// Qt Test runs this first and then calls listsTopicsAndPreselects once per row. With three topics
// the valid indexes are 0 to 2, so 3 and -1 lie just outside and select nothing. At -2 the names
// are still listed, but an "(error)" entry follows them.
void TestFrmWord2::listsTopicsAndPreselects_data()
{
    QTest::addColumn<int>("topicIndex");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("selected");
    const QStringList names{"T0", "T1", "T2"};
    QTest::newRow("first topic") << 0 << names << 0;
    QTest::newRow("last topic") << 2 << names << 2;
    QTest::newRow("beyond the list") << 3 << names << -1;
    QTest::newRow("minus one selects nothing") << -1 << names << -1;
    QTest::newRow("below minus one fails the load") << -2 << (names + QStringList{"(error)"}) << -1;
}

void TestFrmWord2::listsTopicsAndPreselects()
{
    QFETCH(int, topicIndex);
    QFETCH(QStringList, entries);
    QFETCH(int, selected);
    ArcadeProgram arcade(plainTopics(3));
    arcade.state().gTopicIndex = Integer(topicIndex);
    FrmWord2 &w = openWord2(arcade);
    QStringList shown;
    for (int i = 0; i < w.lstTopics->count(); ++i)
        shown << w.lstTopics->item(i)->text();
    QCOMPARE(shown, entries);
    const QList<QListWidgetItem *> items = w.lstTopics->selectedItems();
    // An empty selection is turned into -1, so one comparison covers both the selected and the
    // unselected rows of the table. The test for empty must come first, because first() needs an
    // item.
    QCOMPARE(items.isEmpty() ? -1 : w.lstTopics->row(items.first()), selected);
    // Both OK labels follow the selection: with index 3 nothing is selected, and neither may be
    // enabled.
    QCOMPARE(w.lblOk[0]->isEnabled(), selected >= 0);
    QCOMPARE(w.lblOk[1]->isEnabled(), selected >= 0);
    QCOMPARE(w.lblOpt->caption(), QStringLiteral("MANUAL"));
}

void TestFrmWord2::escapeLeavesTheGameUsable()
{
    ArcadeProgram arcade(plainTopics(2));
    FrmWord2 &w = openWord2(arcade);
    // The game's input must be off here, or the same check after Escape would prove nothing.
    QVERIFY(!arcade.game()->acceptsInput());
    QVERIFY(w.isVisible());
    key(&w, Qt::Key_Escape);
    QVERIFY(!arcade.program.isOpen(ScreenId::Word2));
    QVERIFY(arcade.game()->acceptsInput());
    // Leaving by Escape starts no game: the state stays 0, no phrase is chosen and no message is
    // shown.
    QCOMPARE(int(arcade.state().gState), 0);
    QVERIFY(arcade.state().gPhrase.isEmpty());
    QVERIFY(arcade.platform.messages.isEmpty());
}

void TestFrmWord2::gameScreenKeepsItsLookBehind()
{
    // Its input is off, but it is not a disabled window: no caption turns grey and embossed.
    ArcadeProgram arcade(plainTopics(2));
    FrmGame &game = arcade.openGame();
    QVERIFY(QTest::qWaitForWindowExposed(&game));
    // The reference picture must be taken before the selection opens. Both windows are waited for,
    // so the two grabs are made of a game screen that has been shown and left behind.
    const QImage alone = game.grab().toImage();
    arcade.program.showScreen(ScreenId::Word2);
    QVERIFY(QTest::qWaitForWindowExposed(arcade.word2()));
    QVERIFY(!game.acceptsInput());
    QCOMPARE(game.grab().toImage(), alone);
}

void TestFrmWord2::onlyTheListTakesTheFocus()
{
    ArcadeProgram arcade(plainTopics(3));
    FrmWord2 &w = openWord2(arcade);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Several presses in a row show that Tab comes back to the list even after repeated use, and
    // does not move on to a label at the second or third step.
    for (int i = 0; i < 4; ++i) {
        key(&w, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), w.lstTopics);
    }
    // The way switch and OK stay pressable by a screen reader.
    QAccessibleInterface *next = QAccessible::queryAccessibleInterface(w.lblChng[1]);
    // QVERIFY leaves the test on failure, so the next line does not use a null interface.
    QVERIFY(next && next->actionInterface());
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(w.lblOpt->caption(), QStringLiteral("REPETICIÓN"));
}

void TestFrmWord2::englishCaptions()
{
    ArcadeProgram arcade(plainTopics(1), true);
    FrmWord2 &w = openWord2(arcade);
    QCOMPARE(w.windowTitle(), QStringLiteral("Select a topic:"));
    QCOMPARE(w.lblSelect->caption(), QStringLiteral("SELECTION:"));
    QCOMPARE(w.lblOk[0]->caption(), QStringLiteral("OK"));
    QCOMPARE(w.lstTopics->toolTip(), QStringLiteral("Topics loaded into the game"));
    // This tool tip is expected in Spanish, with its outer blanks, even when the program runs in
    // English.
    QCOMPARE(w.lblChng[1]->toolTip(), QStringLiteral(" Cambiar modo de selección "));
}

void TestFrmWord2::arrowsSwitchTheWay_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QStringList>("captions");
    // Three presses go once round the ring: from manual to repeat, to tour and back to manual. The
    // row for the left key walks the same ring the other way, so its first press wraps from manual
    // to tour.
    const QList<int> rightThrice{Qt::Key_Right, Qt::Key_Right, Qt::Key_Right};
    QTest::newRow("right thrice") << false << rightThrice << QStringList{"REPETICIÓN", "TURISTA", "MANUAL"};
    QTest::newRow("right thrice, english") << true << rightThrice << QStringList{"REPEAT", "TOUR", "MANUAL"};
    QTest::newRow("left from manual") << false << QList<int>{Qt::Key_Left, Qt::Key_Left} << QStringList{"TURISTA", "REPETICIÓN"};
}

void TestFrmWord2::arrowsSwitchTheWay()
{
    QFETCH(bool, english);
    QFETCH(QList<int>, keys);
    QFETCH(QStringList, captions);
    ArcadeProgram arcade(plainTopics(3), english);
    // The middle of three rows is preselected, so that an arrow key reaching the list could move
    // the selection up or down and be noticed.
    arcade.state().gTopicIndex = 1;
    FrmWord2 &w = openWord2(arcade);
    QStringList shown;
    // The caption is noted after each key press, so a wrong step in between is caught even if the
    // last caption happens to be right.
    for (int k : keys) {
        key(&w, Qt::Key(k));
        shown << w.lblOpt->caption();
    }
    QCOMPARE(shown, captions);
    // The arrows belong to the switch: the list selection stays where it was.
    QCOMPARE(w.lstTopics->row(w.lstTopics->selectedItems().value(0)), 1);
    // Only the screen knows the new way until a topic is confirmed.
    QCOMPARE(int(arcade.state().gSelection), 0);
}

void TestFrmWord2::okStartsTheGameWithTheSwitchedWay()
{
    ArcadeProgram arcade(plainTopics(3));
    arcade.state().gTopicIndex = 1;
    // A fixed random number makes the phrase predictable: with 0.5 topic T1 gives P1B. It must be
    // queued before OK is clicked.
    arcade.platform.randomNumbers.enqueue(0.5);
    FrmWord2 &w = openWord2(arcade);
    w.lblChng_Click(0);  // "<" from manual: tour
    w.lblOk_Click();
    SharedState &s = arcade.state();
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(s.gLastPhrase, QStringLiteral("P1B"));
    QCOMPARE(s.gPhraseBoard, QStringLiteral("P1B"));
    QCOMPARE(s.gTopicName, QStringLiteral("T1"));
    QCOMPARE(int(s.gTopicIndex), 1);
    QCOMPARE(int(s.gSavedTopic), 1);
    // The way is kept as a number: manual is 0, and one step left wraps to 2, the tour. The same 2
    // is the index of the game menu's checked mDoWay entry below.
    QCOMPARE(int(s.gSelection), 2);
    // The tour starts at the chosen topic, so this equals gTopicIndex.
    QCOMPARE(int(s.gTourStart), 1);
    QVERIFY(s.gTourStarted);
    QVERIFY(!arcade.program.isOpen(ScreenId::Word2));
    FrmGame &game = *arcade.game();
    QVERIFY(game.acceptsInput());
    QVERIFY(gameControls(game).mDoWay[1]->isEnabled());
    QVERIFY(gameControls(game).mDoWay[2]->isEnabled());
    QVERIFY(gameControls(game).mDoWay[2]->isChecked());
    QVERIFY(!gameControls(game).mDoWay[0]->isChecked());
    const QStringList lines = arcade.settingsLines();
    // The size is checked first because at(10) needs eleven lines. Indexes count from 0: the ninth
    // line holds the 2 of gSelection, the eleventh is the last.
    QCOMPARE(lines.size(), 11);
    QCOMPARE(lines.at(8), QStringLiteral("2"));
    QCOMPARE(lines.at(10), QStringLiteral("1"));
}

void TestFrmWord2::doubleClickStartsTheGame()
{
    ArcadeProgram arcade(plainTopics(3));
    FrmWord2 &w = openWord2(arcade);
    QListWidget *list = w.lstTopics;
    // visualItemRect gives viewport coordinates, so the clicks go to the viewport and not to the
    // list widget, whose frame would shift them.
    const QRect entry = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QVERIFY(w.lblOk[0]->isEnabled());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry.center());
    QCOMPARE(int(arcade.state().gState), 1);
    QCOMPARE(int(arcade.state().gTopicIndex), 2);
    QVERIFY(!arcade.program.isOpen(ScreenId::Word2));
}

// In a topic the first string is the name and the rest are phrases. Topic UNA with LOBO alone is
// refused, and blank or empty entries do not make up the number. Index 5 lies beyond the two
// topics, so nothing is selected and the message is the critical one. Topic DOS has two phrases in
// every row, which the second half of the test relies on.
void TestFrmWord2::failedChoiceKeepsTheScreenOpen_data()
{
    QTest::addColumn<QList<QStringList>>("topics");
    QTest::addColumn<int>("topicIndex");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("text");
    const QString notEnough = QStringLiteral("El tema seleccionado no tiene suficientes frases, escoge otro.");
    QTest::newRow("one phrase") << QList<QStringList>{{"UNA", "LOBO"}, {"DOS", "A", "B"}} << 0
                                << int(Platform::Message::Information) << notEnough;
    QTest::newRow("entry 1 empty") << QList<QStringList>{{"UNA", "", "LOBO"}, {"DOS", "A", "B"}} << 0
                                   << int(Platform::Message::Information) << notEnough;
    QTest::newRow("only blanks") << QList<QStringList>{{"UNA", " ", "  "}, {"DOS", "A", "B"}} << 0
                                 << int(Platform::Message::Information) << notEnough;
    QTest::newRow("nothing selected") << QList<QStringList>{{"UNA", "A", "B"}, {"DOS", "A", "B"}} << 5
                                      << int(Platform::Message::Critical)
                                      << QStringLiteral("Hay un error que impide abrir los temas.");
}

void TestFrmWord2::failedChoiceKeepsTheScreenOpen()
{
    QFETCH(QList<QStringList>, topics);
    QFETCH(int, topicIndex);
    QFETCH(int, kind);
    QFETCH(QString, text);
    ArcadeProgram arcade(topics);
    arcade.state().gTopicIndex = Integer(topicIndex);
    FrmWord2 &w = openWord2(arcade);
    key(&w, Qt::Key_Return);
    // Checked before first(), which needs a message in the list.
    QCOMPARE(arcade.platform.messages.size(), 1);
    QCOMPARE(int(arcade.platform.messages.first().kind), kind);
    QCOMPARE(arcade.platform.messages.first().text, text);
    QVERIFY(arcade.program.isOpen(ScreenId::Word2));
    // A refused choice must change nothing: the selection stays open over a game without input,
    // and neither the last phrase nor the saved topic is set.
    QVERIFY(!arcade.game()->acceptsInput());
    QCOMPARE(int(arcade.state().gState), 0);
    QVERIFY(arcade.state().gLastPhrase.isEmpty());
    QCOMPARE(int(arcade.state().gSavedTopic), 0);

    // The player picks another topic and plays.
    w.lstTopics->setCurrentRow(1);
    // The second try runs on the same open screen, so it also shows that the failure left nothing
    // behind that blocks a later choice.
    key(&w, Qt::Key_Return);
    QCOMPARE(int(arcade.state().gState), 1);
    QCOMPARE(int(arcade.state().gSavedTopic), 1);
    QVERIFY(arcade.game()->acceptsInput());
}

void TestFrmWord2::buttonsShowThePressedLook()
{
    ArcadeProgram arcade(plainTopics(2));
    FrmWord2 &w = openWord2(arcade);
    const SharedState &s = arcade.state();
    // Press and release are sent apart, because the pressed colour can be seen only between them.
    QTest::mousePress(w.lblOk[1], Qt::LeftButton);
    QCOMPARE(w.shpOk->fillColor(), s.gColorGreen);
    QTest::mouseRelease(w.lblOk[1], Qt::LeftButton, {}, QPoint(-5, -5));  // released outside: no click
    QCOMPARE(w.shpOk->fillColor(), s.gColorRed);
    QVERIFY(arcade.program.isOpen(ScreenId::Word2));

    QTest::mousePress(w.lblChng[1], Qt::LeftButton);
    QCOMPARE(w.lblChng[1]->ink(), s.gColorPressed);
    // Without a position the release falls on the label's centre. That makes it a click, and the
    // way moves on by one.
    QTest::mouseRelease(w.lblChng[1], Qt::LeftButton);
    QCOMPARE(w.lblChng[1]->ink(), s.gColorButton);
    QCOMPARE(w.lblOpt->caption(), QStringLiteral("REPETICIÓN"));
}

void TestFrmWord2::designColours()
{
    ArcadeProgram arcade(plainTopics(2));
    // An unusual base colour, set before the screen opens, shows that the background is taken from
    // the state.
    arcade.state().gColorBase = rgb(200, 100, 50);
    FrmWord2 &w = openWord2(arcade);
    QCOMPARE(w.size(), QSize(409, 337));
    const QImage image = w.grab().toImage();
    // The points are given in twips, the unit of the design, and converted to pixels. Used
    // directly, a value like 4800 would lie far outside the 409 by 337 image.
    auto at = [&image](int x, int y) { return image.pixelColor(twipsToPixels(x), twipsToPixels(y)); };
    QCOMPARE(at(300, 4100), toQColor(rgb(200, 100, 50)));  // shpFond, below the label
    QCOMPARE(at(4000, 4800), toQColor(rgb(250, 30, 30)));  // shpOk
    QCOMPARE(at(2560, 4060), toQColor(rgb(0, 90, 170)));   // shpChng(0), under the arrow's corner
    QCOMPARE(at(100, 100), QColor(Qt::white));             // the window
}

// The class is declared in this source file, so its moc output has to be included below it;
// without that the Q_OBJECT members would be undefined at link time.
QTEST_MAIN(TestFrmWord2)
#include "tst_frm_word2.moc"

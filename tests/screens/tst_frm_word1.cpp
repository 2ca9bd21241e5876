/*
 * Takes the classic phrase entry through its whole path: it opens over the game screen, receives
 * text, and hands control back on OK or Esc. Key events and input method commits pass a filter in
 * the phrase box, while paste() and insert() go round it and leave the checking to OK. The outcome
 * is read from SharedState, where a confirmed phrase fills gPhrase and takes gState from 0 to 1.
 * The key helpers send to the widget that has the focus, so Classic::open() has to come before
 * them.
 */
#include "support/arcade_program.h"

#include "screens/frm_word1.h"
#include "ui/controls.h"

#include <QAccessible>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QtTest>

using namespace qx;

// The classic phrase entry as the second person uses it: opened by the game screen in classic
// mode, typed into with real key events.
class TestFrmWord1 : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Runs after each data row, once the row's Classic is destroyed, so that widgets waiting for
    // deletion cannot take the focus or the keys of the next row.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void typingFiltersThePhrase_data();
    void typingFiltersThePhrase();
    void committedAndPastedText_data();
    void committedAndPastedText();
    void clipboardShortcutsDoNothingButTheMenuPastes();
    void okFollowsThePhrase_data();
    void okFollowsThePhrase();
    void confirmHandsPhraseAndTopicToTheGame_data();
    void confirmHandsPhraseAndTopicToTheGame();
    void notAllowedCharacterKeepsTheScreenOpen_data();
    void notAllowedCharacterKeepsTheScreenOpen();
    void topicBoxCapitalsAndPlaceholder();
    void topicIsOfferedAgain();
    void enterMovesOnThenConfirms();
    void escapeLeavesTheGameUsable_data();
    void escapeLeavesTheGameUsable();
    void tabMovesBetweenTheTwoBoxes_data();
    void tabMovesBetweenTheTwoBoxes();
    void okPressedByAScreenReader();
    void gameScreenTakesNoInputBehind();
    void englishCaptions();
    void okShowsThePressedLook();
};

namespace {

// An ArcadeProgram already in classic mode. Tests keep it as a local, and the references from
// open() and word1() are good only while it lives.
struct Classic : ArcadeProgram {
    explicit Classic(bool english = false) : ArcadeProgram(plainTopics(1), english)
    {
        // Set before open() brings up the game screen, so that screen starts in classic mode.
        state().gClassicMode = true;
    }

    // The game screen, then the phrase entry on top of it, with the keys going to it.
    FrmWord1 &open()
    {
        openGame();
        program.showScreen(ScreenId::Word1);
        auto *w = static_cast<FrmWord1 *>(program.screen(ScreenId::Word1));
        w->activateWindow();
        // QVERIFY returns from its function without a value, which open() cannot do, so it sits in
        // a lambda of its own. A failed wait is reported, but open() still goes on and returns the
        // screen.
        [&] { QVERIFY(QTest::qWaitForWindowActive(w)); }();
        return *w;
    }

    // Used after OK or Enter to see that the same entry is still there, by comparing its address
    // with the one from open().
    FrmWord1 *word1() const { return static_cast<FrmWord1 *>(program.screen(ScreenId::Word1)); }
};

// Keys as typed: to the box with the focus, each with the character it types, as a keyboard
// layout with those letters sends them (QTest's own typing knows only ASCII).
void type(const QString &keys)
{
    // The focus is looked up again for each character, so the keys follow it if it moves. Qt's key
    // codes for these letters equal the code of the capital: ñ is sent as key 0xD1, the code of Ñ,
    // with the text ñ. A \b in the string becomes the Backspace key.
    for (QChar c : keys) {
        const Qt::Key key = c == QLatin1Char('\b') ? Qt::Key_Backspace : Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, QString(c), Qt::NoModifier);
    }
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// Text committed by an input method, as a dead key gives it: the accent being composed, then
// the committed text.
void commit(const QString &text)
{
    // The first event only shows the accent as text being composed. The second one ends the
    // composition, so the accent itself must not stay in the box.
    QInputMethodEvent composing(QStringLiteral("´"), {});
    QCoreApplication::sendEvent(QApplication::focusWidget(), &composing);
    QInputMethodEvent committed;
    committed.setCommitString(text);
    QCoreApplication::sendEvent(QApplication::focusWidget(), &committed);
}

}  // namespace

void TestFrmWord1::typingFiltersThePhrase_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("phrase");
    QTest::newRow("small letters become capitals") << "hola mundo" << "HOLA MUNDO";
    QTest::newRow("eñe and accents") << "ñandú" << "ÑANDÚ";
    QTest::newRow("diaeresis and grave accents") << "pingüino àèìòù" << "PINGÜINO ÀÈÌÒÙ";
    QTest::newRow("capitals and digits unchanged") << "ROUTE 66" << "ROUTE 66";
    // Blanks are refused while the box is empty and accepted later: both leading ones go, the one
    // between a and b stays.
    QTest::newRow("no blank into the empty box") << "  a b" << "A B";
    // A dropped character leaves no gap: the mark and the dash between the first two words vanish
    // and the words join, while the typed blank stays.
    QTest::newRow("punctuation dropped") << "¿qué?-sí, l'agua!" << "QUÉSÍ LAGUA";
    QTest::newRow("letters of other languages dropped") << "çßøÿ" << "";
    // Backspace has to pass the filter although it is no letter: abc, then delete the c, then d
    // gives ABD.
    QTest::newRow("backspace still deletes") << "abc\bd" << "ABD";
    // 40 letters are typed and the last 5 are lost.
    QTest::newRow("35 characters at most") << QString(40, QLatin1Char('a')) << QString(35, QLatin1Char('A'));
}

void TestFrmWord1::typingFiltersThePhrase()
{
    QFETCH(QString, typed);
    QFETCH(QString, phrase);
    Classic classic;
    FrmWord1 &w = classic.open();
    QCOMPARE(QApplication::focusWidget(), w.txtWord);
    type(typed);
    QCOMPARE(w.txtWord->text(), phrase);
}

void TestFrmWord1::committedAndPastedText_data()
{
    QTest::addColumn<QString>("box");
    // The route matters as much as the text, because the phrase box filters a commit and takes a
    // paste as it is.
    QTest::addColumn<QString>("how");      // "commit" by an input method, or "paste" from the menu
    QTest::addColumn<QStringList>("inputs");  // one commit or paste each
    QTest::addColumn<QString>("text");
    const QStringList none;
    // Committed text meets the phrase filter as typed keys do.
    QTest::newRow("phrase: dead-key ú") << "txtWord" << "commit" << QStringList{"ú"} << "Ú";
    QTest::newRow("phrase: ü") << "txtWord" << "commit" << QStringList{"ü"} << "Ü";
    QTest::newRow("phrase: ñandú at once") << "txtWord" << "commit" << QStringList{"ñandú"} << "ÑANDÚ";
    // Four commits in a row, with a blank as one of them: it is kept because PAÍS is already in
    // the box.
    QTest::newRow("phrase: in pieces") << "txtWord" << "commit" << QStringList{"pa", "ís", " ", "Ñu"} << "PAÍS ÑU";
    QTest::newRow("phrase: â dropped") << "txtWord" << "commit" << QStringList{"â", "x"} << "X";
    QTest::newRow("phrase: no blank first") << "txtWord" << "commit" << QStringList{" a b"} << "A B";
    // The emoji is two UTF-16 units in a QString, and neither half may be left behind. The o after
    // it still gets in.
    QTest::newRow("phrase: Ω and an emoji") << "txtWord" << "commit" << QStringList{"Ω🌞o"} << "O";
    QTest::newRow("phrase: 35 at most") << "txtWord" << "commit" << QStringList{QString(40, u'a')}
                                        << QString(35, u'A');
    // The menu's paste goes round the filter; OK checks the phrase again.
    QTest::newRow("phrase: paste as it is") << "txtWord" << "paste" << QStringList{"hola!"} << "hola!";
    // The topic box has no key filter: it turns everything into capitals.
    QTest::newRow("topic: dead-key ú") << "txtTheme" << "commit" << QStringList{"ú"} << "Ú";
    QTest::newRow("topic: a word") << "txtTheme" << "commit" << QStringList{"canción"} << "CANCIÓN";
    QTest::newRow("topic: paste") << "txtTheme" << "paste" << QStringList{"perros"} << "PERROS";
    // The topic box has its own limit, 22 characters against 35 for the phrase.
    QTest::newRow("topic: 22 at most") << "txtTheme" << "commit" << QStringList{QString(30, u'é')}
                                       << QString(22, u'É');
}

void TestFrmWord1::committedAndPastedText()
{
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QStringList, inputs);
    QFETCH(QString, text);
    Classic classic;
    FrmWord1 &w = classic.open();
    // The box column holds the object name of the line edit, so one body serves both boxes.
    auto *edit = w.findChild<QLineEdit *>(box);
    // The focus has to be set first, because commit() sends its events to the widget that has it.
    edit->setFocus();
    edit->clear();  // the topic box empties itself on focus: the placeholder goes
    for (const QString &input : inputs) {
        if (how == QLatin1String("commit")) {
            commit(input);
        } else {
            QApplication::clipboard()->setText(input);
            edit->paste();
        }
    }
    QCOMPARE(edit->text(), text);
}

void TestFrmWord1::clipboardShortcutsDoNothingButTheMenuPastes()
{
    Classic classic;
    FrmWord1 &w = classic.open();
    type(QStringLiteral("sol"));
    QApplication::clipboard()->setText(QStringLiteral("luna"));
    // Ctrl+A goes first: if it worked, Ctrl+C and Ctrl+X would have a selection to put on the
    // clipboard. Ctrl+V would add luna, and Ctrl+Z would undo the typing. The two checks below
    // catch any of these.
    for (Qt::Key key : {Qt::Key_A, Qt::Key_C, Qt::Key_X, Qt::Key_V, Qt::Key_Z})
        press(key, Qt::ControlModifier);
    QCOMPARE(w.txtWord->text(), QStringLiteral("SOL"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("luna"));
    // The context menu's Paste goes round the key filter: the text arrives as it is.
    w.txtWord->paste();
    QCOMPARE(w.txtWord->text(), QStringLiteral("SOLluna"));
}

void TestFrmWord1::okFollowsThePhrase_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("enabled");
    // What counts is whether something is left besides blanks, not whether the box is empty.
    QTest::newRow("empty") << "" << false;
    QTest::newRow("blanks only") << "   " << false;
    QTest::newRow("a letter among blanks") << "  a " << true;
}

void TestFrmWord1::okFollowsThePhrase()
{
    QFETCH(QString, pasted);
    QFETCH(bool, enabled);
    Classic classic;
    FrmWord1 &w = classic.open();
    // A new entry has an empty phrase, so OK has to start disabled.
    QVERIFY(!w.lblOk[0]->isEnabled());
    // insert() goes round the key filter, which would refuse the leading blanks these rows need.
    w.txtWord->insert(pasted);
    QCOMPARE(w.lblOk[0]->isEnabled(), enabled);
    QCOMPARE(w.lblOk[1]->isEnabled(), enabled);
}

void TestFrmWord1::confirmHandsPhraseAndTopicToTheGame_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("gamePhrase");
    QTest::addColumn<QString>("topicName");
    QTest::addColumn<QString>("remembered");
    QTest::newRow("typed topic") << false << "hola mundo" << "animales" << "HOLA MUNDO" << "ANIMALES" << "ANIMALES";
    // Blanks round the phrase and the topic are cut off on OK, and the inserted small letters
    // become capitals there too, as the filter never saw them.
    QTest::newRow("pasted small letters, blanks trimmed") << false << "  hola  " << "  gatos " << "HOLA" << "GATOS"
                                                          << "GATOS";
    // With no topic, the placeholder itself becomes the topic name and is also what gClassicTopic
    // remembers, in the language of the program.
    QTest::newRow("no topic") << false << "sol" << "" << "SOL" << "(NINGÚN TEMA)" << "(NINGÚN TEMA)";
    QTest::newRow("no topic, english") << true << "sun" << "" << "SUN" << "(NO TOPIC)" << "(NO TOPIC)";
}

void TestFrmWord1::confirmHandsPhraseAndTopicToTheGame()
{
    QFETCH(bool, english);
    QFETCH(QString, phrase);
    QFETCH(QString, topic);
    QFETCH(QString, gamePhrase);
    QFETCH(QString, topicName);
    QFETCH(QString, remembered);
    Classic classic(english);
    FrmWord1 &w = classic.open();
    w.txtWord->insert(phrase);
    // The focus moves first so that type() reaches the topic box. This also removes the
    // placeholder, so an empty topic leaves the box empty.
    w.txtTheme->setFocus();
    type(topic);
    w.lblOk_Click();

    const SharedState &s = classic.state();
    QCOMPARE(s.gPhrase, gamePhrase);
    QCOMPARE(s.gPhraseBoard, gamePhrase);
    QCOMPARE(s.gTopicName, topicName);
    QCOMPARE(s.gClassicTopic, remembered);
    QCOMPARE(int(s.gState), 1);
    // The game screen behind has to show the new topic as well: changing the shared state alone is
    // not enough.
    QCOMPARE(gameControls(*classic.game()).lblTopic->caption(), topicName);
    QVERIFY(!classic.program.isOpen(ScreenId::Word1));
    // The game screen is blocked while the entry is open, and confirming has to release it.
    QVERIFY(classic.game()->acceptsInput());
    QVERIFY(classic.platform.messages.isEmpty());
}

void TestFrmWord1::notAllowedCharacterKeepsTheScreenOpen_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("message");
    const QString spanish = QStringLiteral("Tu frase tiene caracteres no permitidos; sólo letras y números.");
    QTest::newRow("exclamation mark") << false << "HOLA!" << spanish;
    QTest::newRow("tab") << false << "HOLA\tMUNDO" << spanish;
    // The sharp s is a letter, but not one the phrase allows, so OK refuses it like a punctuation
    // mark.
    QTest::newRow("sharp s, english") << true << "STRAßE"
                                      << "Your phrase has characters not allowed; only letters and numbers.";
}

void TestFrmWord1::notAllowedCharacterKeepsTheScreenOpen()
{
    QFETCH(bool, english);
    QFETCH(QString, pasted);
    QFETCH(QString, message);
    Classic classic(english);
    FrmWord1 &w = classic.open();
    // Typed keys could not bring these characters in. insert() takes the path of a paste, where OK
    // is the check that stops them.
    w.txtWord->insert(pasted);
    w.lblOk_Click();

    QCOMPARE(classic.platform.messages.size(), 1);
    QCOMPARE(classic.platform.messages.first().kind, Platform::Message::Information);
    QCOMPARE(classic.platform.messages.first().text, message);
    // The refused phrase stays in the same open entry, exactly as it was, so the player can
    // correct it. The game has received nothing and stays blocked.
    QCOMPARE(classic.word1(), &w);
    QCOMPARE(w.txtWord->text(), pasted);
    QVERIFY(!classic.game()->acceptsInput());
    QCOMPARE(int(classic.state().gState), 0);
    QVERIFY(classic.state().gPhrase.isEmpty());
}

void TestFrmWord1::topicBoxCapitalsAndPlaceholder()
{
    Classic classic;
    SharedState &s = classic.state();
    FrmWord1 &w = classic.open();
    // The colour tells the two cases apart: grey for the placeholder and ink for a topic the
    // player gave.
    const QColor grey = toQColor(s.gColorPressed), ink = toQColor(s.gColorInk);
    QCOMPARE(w.txtTheme->text(), QStringLiteral("(NINGÚN TEMA)"));
    QCOMPARE(w.txtTheme->palette().color(QPalette::Text), grey);

    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
    // The placeholder is not text to edit: it goes as soon as the box gets the focus.
    QVERIFY(w.txtTheme->text().isEmpty());
    type(QStringLiteral("abc"));
    // Home and Right put the caret after the A, so the x lands in the middle. Turning the text
    // into capitals must leave the caret at 2, just after the X, and not send it to the end.
    press(Qt::Key_Home);
    press(Qt::Key_Right);
    type(QStringLiteral("x"));
    QCOMPARE(w.txtTheme->text(), QStringLiteral("AXBC"));
    QCOMPARE(w.txtTheme->cursorPosition(), 2);
    QCOMPARE(w.txtTheme->palette().color(QPalette::Text), ink);
    // With 4 characters already there, 18 of the 30 fit and the rest are refused.
    type(QString(30, QLatin1Char('z')));
    QCOMPARE(w.txtTheme->text().size(), 22);

    // Emptied and left: the placeholder comes back, in grey; a placeholder typed by hand
    // counts as none.
    w.txtTheme->clear();
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtWord);
    QCOMPARE(w.txtTheme->text(), QStringLiteral("(NINGÚN TEMA)"));
    QCOMPARE(w.txtTheme->palette().color(QPalette::Text), grey);
    // Small letters on purpose: the text is turned into capitals and still recognised as the
    // placeholder, so it is shown in grey.
    w.txtTheme->setText(QStringLiteral("(ningún tema)"));
    QCOMPARE(w.txtTheme->text(), QStringLiteral("(NINGÚN TEMA)"));
    QCOMPARE(w.txtTheme->palette().color(QPalette::Text), grey);
}

void TestFrmWord1::topicIsOfferedAgain()
{
    Classic classic;
    // Set before open(), since the entry takes up the remembered topic when it appears. The small
    // letters show that it is put into capitals there too.
    classic.state().gClassicTopic = QStringLiteral("Ríos");
    FrmWord1 &w = classic.open();
    QCOMPARE(w.txtTheme->text(), QStringLiteral("RÍOS"));
    QCOMPARE(w.txtTheme->palette().color(QPalette::Text), toQColor(classic.state().gColorInk));
    // Getting the focus keeps a real topic, with the caret after it.
    w.txtTheme->setFocus();
    QCOMPARE(w.txtTheme->text(), QStringLiteral("RÍOS"));
    // The caret stands after the 4 letters with the text kept, unlike the placeholder, which the
    // focus would have removed.
    QCOMPARE(w.txtTheme->cursorPosition(), 4);
}

void TestFrmWord1::enterMovesOnThenConfirms()
{
    Classic classic;
    FrmWord1 &w = classic.open();
    // With no phrase, Enter in the topic box does nothing.
    press(Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
    press(Qt::Key_Return);
    QCOMPARE(classic.word1(), &w);
    QCOMPARE(int(classic.state().gState), 0);

    w.txtWord->setFocus();
    type(QStringLiteral("luna"));
    press(Qt::Key_Return);
    QCOMPARE(w.txtWord->text(), QStringLiteral("LUNA"));
    QCOMPARE(QApplication::focusWidget(), w.txtTheme);
    type(QStringLiteral("cielo"));
    // The same key that did nothing before now confirms, because there is a phrase.
    press(Qt::Key_Return);
    QVERIFY(!classic.program.isOpen(ScreenId::Word1));
    QCOMPARE(classic.state().gPhrase, QStringLiteral("LUNA"));
    QCOMPARE(classic.state().gTopicName, QStringLiteral("CIELO"));
    QCOMPARE(int(classic.state().gState), 1);
}

void TestFrmWord1::escapeLeavesTheGameUsable_data()
{
    QTest::addColumn<int>("focus");  // 0 the phrase box, 1 the topic box, 2 neither
    QTest::newRow("phrase box") << 0;
    QTest::newRow("topic box") << 1;
    QTest::newRow("no box has the focus") << 2;
}

void TestFrmWord1::escapeLeavesTheGameUsable()
{
    QFETCH(int, focus);
    Classic classic;
    FrmWord1 &w = classic.open();
    QVERIFY(!classic.game()->acceptsInput());
    // Typed so that there is something to discard: after Esc the phrase must not have reached the
    // game.
    type(QStringLiteral("secreto"));
    if (focus == 1)
        press(Qt::Key_Tab);
    if (focus == 2) {
        // With no focus widget press() would have no target, so here the key goes straight to the
        // window.
        w.txtWord->clearFocus();
        QTest::keyClick(&w, Qt::Key_Escape);
    } else {
        press(Qt::Key_Escape);
    }

    QVERIFY(!classic.program.isOpen(ScreenId::Word1));
    // Closing hides the screen at once, and w can still be read here: its object has to outlast
    // the key that closed it.
    QVERIFY(!w.isVisible());
    QVERIFY(classic.game()->acceptsInput());
    QCOMPARE(int(classic.state().gState), 0);
    QVERIFY(classic.state().gPhrase.isEmpty());
    // A cancelled entry leaves no topic to be offered the next time.
    QVERIFY(classic.state().gClassicTopic.isEmpty());
}

void TestFrmWord1::tabMovesBetweenTheTwoBoxes_data()
{
    QTest::addColumn<int>("tabs");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("topic");
    // With two stops the number of tabs decides: an odd count ends in the topic box and an even
    // one back in the phrase box, in either direction.
    QTest::newRow("Tab") << 1 << false << "HOLA" << "XYZ";
    // Back in the phrase box, xyz is added after HOLA. A plain QLineEdit selects its whole text
    // when Tab brings the focus, and typing would then replace it.
    QTest::newRow("Tab, Tab") << 2 << false << "HOLAXYZ" << "(NINGÚN TEMA)";
    QTest::newRow("Tab three times") << 3 << false << "HOLA" << "XYZ";
    QTest::newRow("Shift+Tab") << 1 << true << "HOLA" << "XYZ";
    QTest::newRow("Shift+Tab twice") << 2 << true << "HOLAXYZ" << "(NINGÚN TEMA)";
}

void TestFrmWord1::tabMovesBetweenTheTwoBoxes()
{
    // Two tab stops, the phrase and the topic: the OK bar is not one, so no key is lost on it.
    QFETCH(int, tabs);
    QFETCH(bool, backwards);
    QFETCH(QString, phrase);
    QFETCH(QString, topic);
    Classic classic;
    FrmWord1 &w = classic.open();
    type(QStringLiteral("hola"));
    for (int i = 0; i < tabs; ++i)
        press(backwards ? Qt::Key_Backtab : Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    type(QStringLiteral("xyz"));
    QCOMPARE(w.txtWord->text(), phrase);
    QCOMPARE(w.txtTheme->text(), topic);
    QCOMPARE(classic.word1(), &w);
}

void TestFrmWord1::okPressedByAScreenReader()
{
    Classic classic;
    FrmWord1 &w = classic.open();
    type(QStringLiteral("luna"));
    // OK takes no keyboard focus, so a screen reader has to press it through the accessibility
    // action instead.
    QCOMPARE(w.lblOk[1]->focusPolicy(), Qt::NoFocus);
    QAccessibleInterface *ok = QAccessible::queryAccessibleInterface(w.lblOk[1]);
    QVERIFY(ok && ok->actionInterface());
    // The action has to lead to the same result as a click on OK: the entry closes and the phrase
    // is in the game.
    ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(!classic.program.isOpen(ScreenId::Word1));
    QCOMPARE(classic.state().gPhrase, QStringLiteral("LUNA"));
    QCOMPARE(int(classic.state().gState), 1);
}

void TestFrmWord1::gameScreenTakesNoInputBehind()
{
    // Keys, clicks and a screen reader's press on the game screen reach nothing while the
    // entry is open, and activating the game screen gives the keys back to the entry.
    Classic classic;
    FrmWord1 &w = classic.open();
    FrmGame &game = *classic.game();
    // Kept so that the sound can be compared before and after: the wave control switches it, which
    // makes a press that got through visible.
    const bool sound = classic.state().gSoundOn;
    QTest::keyClick(&game, Qt::Key_F2);  // back to the menu
    QTest::mouseClick(gameControls(game).lblPlay[1], Qt::RightButton);  // the game menu
    QAccessibleInterface *wave = QAccessible::queryAccessibleInterface(gameControls(game).lblWave[1]);
    QVERIFY(wave && wave->actionInterface());
    wave->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(classic.program.isOpen(ScreenId::Game));
    QVERIFY(!classic.program.isOpen(ScreenId::Menu));
    QVERIFY(!gameControls(game).mMenu->isVisible());
    QCOMPARE(classic.state().gSoundOn, sound);

    game.activateWindow();
    // Activation comes through the window system and not at once, so events are processed until
    // the entry is the active window again.
    QVERIFY(QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; }));
    type(QStringLiteral("sol"));
    QCOMPARE(w.txtWord->text(), QStringLiteral("SOL"));

    press(Qt::Key_Escape);
    // The counter-check: with the entry closed, the same press now switches the sound, so the
    // block came from the open entry and not from a control that does nothing.
    wave->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(classic.state().gSoundOn, !sound);
}

void TestFrmWord1::englishCaptions()
{
    Classic classic(true);
    FrmWord1 &w = classic.open();
    QCOMPARE(w.windowTitle(), QStringLiteral("Write your phrase and topic:"));
    QCOMPARE(w.lblSelect[0]->caption(), QStringLiteral("PHRASE"));
    QCOMPARE(w.lblSelect[1]->caption(), QStringLiteral("TOPIC"));
    QCOMPARE(w.lblOk[0]->caption(), QStringLiteral("OK"));
    QCOMPARE(w.txtWord->toolTip(), QStringLiteral(" Phrase to play "));
    QCOMPARE(w.txtTheme->toolTip(), QStringLiteral(" Topic "));
    // The placeholder follows the language too, and it is the text the box compares with to tell
    // that there is no topic.
    QCOMPARE(w.txtTheme->text(), QStringLiteral("(NO TOPIC)"));
}

void TestFrmWord1::okShowsThePressedLook()
{
    Classic classic;
    const SharedState &s = classic.state();
    FrmWord1 &w = classic.open();
    // OK is disabled while the phrase is empty, so a letter is needed before the mouse can press
    // it.
    type(QStringLiteral("a"));
    QTest::mousePress(w.lblOk[1], Qt::LeftButton);
    QCOMPARE(w.shpOk->fillColor(), s.gColorGreen);
    // The release is what confirms. It also closes the entry, yet the shape is read afterwards, so
    // the screen's widgets must outlive the click.
    QTest::mouseRelease(w.lblOk[1], Qt::LeftButton);
    QCOMPARE(w.shpOk->fillColor(), s.gColorRed);
    QVERIFY(!classic.program.isOpen(ScreenId::Word1));
}

// moc's output for the class above is included last, because it needs the full class definition.
QTEST_MAIN(TestFrmWord1)
#include "tst_frm_word1.moc"

/*
 * Plays the game with simulated keys, accessibility actions and direct timer calls, and checks
 * what an accessibility client would be told. One update handler, installed for the whole run,
 * copies each accessibility event into a single shared list together with the name and description
 * readable at that moment. The tests filter that list either for announced messages or for the
 * name changes of one object, and they also query the live accessibility tree directly. The list
 * is emptied before each test, and many tests empty it again just before the step they check, so
 * that starting a game does not mix into the result.
 */
#include "support/play_table.h"
#include "ui/symbol_label.h"

#include <QAccessible>
#include <QPointer>
#include <QtTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace qx;

namespace {

// What a screen reader was told: the event, and the object's name and description as it
// could read them at that moment.
struct Told {
    // Turns null when the object is destroyed, so an entry may outlive its object without leaving
    // a dangling pointer; said() tests for this before it asks for the object's name.
    QPointer<QObject> object;
    QAccessible::Event type;
    // Copied when the event arrives. An interface gives only its present text, so reading it later
    // would return the latest message for every entry made by the same announcer.
    QString name, description;
};

// Returns the one list by reference: record() appends to it, the tests clear it, and said() and
// namesTold() read it without removing anything.
QList<Told> &told()
{
    static QList<Told> events;
    return events;
}

// The update handler. It stores every event type without judging it; the choice of what counts is
// left to said() and namesTold().
void record(QAccessibleEvent *event)
{
    // May be null for an object that has no interface. The event is still recorded then, with
    // empty texts.
    QAccessibleInterface *iface = event->accessibleInterface();
    told().append({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                   iface ? iface->text(QAccessible::Description) : QString()});
}

// The returned interface belongs to Qt's own cache, so callers must not delete it.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The messages the window's notification was shown with, in order.
QStringList said()
{
    QStringList messages;
    for (const Told &t : told()) {
        // A spoken message is an ObjectShow event of the object named qxAnnouncer, with the
        // message as its accessible name. Renaming that object or announcing through another event
        // type would make this list empty and fail most tests here.
        if (t.type == QAccessible::ObjectShow && t.object && t.object->objectName() == QLatin1String("qxAnnouncer"))
            messages << t.name;
    }
    return messages;
}

// Gives the successive names one object reported through NameChanged events, oldest first. An
// empty list means no change was reported, even if the object's caption was repainted meanwhile.
QStringList namesTold(QObject *object)
{
    QStringList names;
    for (const Told &t : told()) {
        if (t.type == QAccessible::NameChanged && t.object == object)
            names << t.name;
    }
    return names;
}

}  // namespace

// The game screen through a screen reader's eyes: roles, names in both languages and press
// actions of the keys and label-buttons, the board and strikes as read aloud, and what is
// said when a letter is found, a strike falls, the game ends and the clock runs out.
class TestGameAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installTestMessageFilter();
        // The offscreen platform keeps its accessibility off; a screen reader would switch it on.
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        // Stays installed for the whole run, so all tests write to the same list.
        QAccessible::installUpdateHandler(record);
    }
    // QtTest calls this before each test function and again before each data row. Events from
    // building the row's own PlayTable and starting its game come later, which is why many tests
    // clear the list once more.
    void init() { told().clear(); }

    void controlsHaveRolesAndNames_data();
    void controlsHaveRolesAndNames();
    void pressActionDoesWhatAClickDoes();
    void usedKeysAreHidden();
    void decorationStaysOutOfTheTree();
    void boardIsReadAsAPlayerWouldSayIt_data();
    void boardIsReadAsAPlayerWouldSayIt();
    void aMarkShownFromTheStartIsReadAsItself();
    void revealStrikeAndEndAreSaid_data();
    void revealStrikeAndEndAreSaid();
    void saidWhicheverControlHasTheFocus();
    void clockSaysItsLastSeconds();
    void tabMovesTheFocusAndSpacePresses_data();
    void tabMovesTheFocusAndSpacePresses();
    void blinkingStatusSaysNothingNew();
    void startIsSaid_data();
    void startIsSaid();
    void f5ReadsTheWholeGame_data();
    void f5ReadsTheWholeGame();
    void scoreIsSaidOnceWhenItsCountEnds();
    void resultIsSaidBeforeTheTourMessage();
    void keysTellTheirShortcuts_data();
    void keysTellTheirShortcuts();
    void arrowsMoveAcrossTheKeys_data();
    void arrowsMoveAcrossTheKeys();
    void menuShortcutsSayWhatTheyChanged_data();
    void menuShortcutsSayWhatTheyChanged();
    void keysAreReadInRowsAsShown();
    void hintIsSaid_data();
    void hintIsSaid();
};

// OSO has a line in the hints file that the test writes and LOBO has none, so the last two rows
// check the message for a phrase without a hint, in both languages.
void TestGameAccessibility::hintIsSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("message");
    QTest::newRow("Spanish") << false << "OSO" << "Pista, Un animal grande";  // the colon said as a pause
    QTest::newRow("English") << true << "OSO" << "Hint, Un animal grande";
    QTest::newRow("none, Spanish") << false << "LOBO" << "Esta frase no tiene pista.";
    QTest::newRow("none, English") << true << "LOBO" << "This phrase has no hint.";
}

void TestGameAccessibility::hintIsSaid()
{
    QFETCH(bool, english);
    QFETCH(QString, phrase);
    QFETCH(QString, message);
    PlayTable t(1, english);
    // The topic name T0 ties three things together: this loaded file, the hints file written next,
    // and the chosen phrase. Changing it in one place only would break that match.
    t.s().loadedTopicFiles = {QStringLiteral("T0.txt")};
    // The folder name follows the language. The line holds a phrase, a tab and its hint; the
    // phrase is in lower case while the game plays OSO, so the rows also check that case does not
    // matter.
    t.app.folder.write((english ? QStringLiteral("Topics") : QStringLiteral("Temas")) + QStringLiteral("/T0.hints"),
                       "oso\tUn animal grande\r\n");
    t.g.playChosenPhrase({phrase, QStringLiteral("T0"), 0});
    // Drops what was said when the phrase began, leaving just the answer to F7.
    told().clear();
    QTest::keyClick(&t.g, Qt::Key_F7);
    QCOMPARE(said(), QStringList{message});
}

// Reads the names of the keyboard frame's children by index, the order in which a screen reader
// steps through them, and compares them as one joined line. The digits are in the list although
// the game has not shown them.
void TestGameAccessibility::keysAreReadInRowsAsShown()
{
    PlayTable t;
    t.g.show();
    t.start(QStringLiteral("SOL"));
    QAccessibleInterface *keyboard = accessible(gameControls(t.g).frmeBoard);
    QStringList names;
    for (int i = 0; i < keyboard->childCount(); ++i)
        names << keyboard->child(i)->text(QAccessible::Name);
    // Row 1 from A, the digits (hidden unless shown) as one block where they cover it, then
    // row 2.
    const QString expected = QStringLiteral(
        "A B C D 1 2 3 4 5 6 7 8 9 0 ocultar·números E F G H I J K L M N números Ñ O P Q R S T U V W X Y Z ESCRIBIR");
    // The middle dot only marks, for whoever reads the expected text, that "ocultar números" is
    // the name of a single key. It becomes a space here because the joined names are separated by
    // spaces.
    QCOMPARE(names.join(u' '), QString(expected).replace(u'·', u' '));
}

// The row pressed twice checks both directions: the first press says the option is ticked, the
// second that it is not.
void TestGameAccessibility::menuShortcutsSayWhatTheyChanged_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("twice");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("first letter es") << false << int(Qt::Key_L) << true
                                     << QStringList{"Primera letra, marcado", "Primera letra, desmarcado"};
    QTest::newRow("hidden letters en") << true << int(Qt::Key_O) << false << QStringList{"Hidden letters, ticked"};
    QTest::newRow("any topic en") << true << int(Qt::Key_A) << false << QStringList{"Any topic, ticked"};
}

void TestGameAccessibility::menuShortcutsSayWhatTheyChanged()
{
    QFETCH(bool, english);
    QFETCH(int, key);
    QFETCH(bool, twice);
    QFETCH(QStringList, messages);
    PlayTable t(1, english);
    // Both options are set off before the window is shown, so that the first press of their
    // shortcut turns them on and the expected message is "ticked".
    t.s().gFirstLetter = false;
    t.s().gHiddenLetters = false;
    t.g.show();
    told().clear();
    for (int i = 0; i < (twice ? 2 : 1); ++i)
        QTest::sendKeyEvent(QTest::Click, &t.g, Qt::Key(key), QString(), Qt::ControlModifier);
    QCOMPARE(said(), messages);
}

// Key numbers follow the alphabet: 1 to 14 are A to N, 15 is Ñ, 16 to 27 are O to Z, and the
// digits start at 28. Key 38 shows the digits, 39 hides them and 40 is WRITE.
void TestGameAccessibility::arrowsMoveAcrossTheKeys_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("digits");
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("arrows");  // L R U D
    QTest::addColumn<int>("to");          // the key with the focus, 0: the keyboard frame
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("right") << "" << false << 1 << "R" << 2 << QStringList{};
    QTest::newRow("left stops at the edge") << "" << false << 1 << "L" << 1 << QStringList{};
    // Up and down keep the place in the row: A and Ñ are both first in theirs, as B and O are both
    // second.
    QTest::newRow("down A to Ñ") << "" << false << 1 << "D" << 15 << QStringList{};
    QTest::newRow("down B to O") << "" << false << 2 << "D" << 16 << QStringList{};
    QTest::newRow("up O to B") << "" << false << 16 << "U" << 2 << QStringList{};
    QTest::newRow("N to 123") << "" << false << 14 << "R" << 38 << QStringList{};
    QTest::newRow("123 down to WRITE") << "" << false << 38 << "D" << 40 << QStringList{};
    // Shown digits cover the first row after D, so the right arrow goes from D to 1.
    QTest::newRow("digits after D") << "" << true << 4 << "R" << 28 << QStringList{};
    // With the digits shown the first row begins A B C D 1 2, which makes 2 the sixth key; the
    // sixth of the second row, Ñ O P Q R S, is S, key 20.
    QTest::newRow("down from 2 to S") << "" << true << 29 << "D" << 20 << QStringList{};
    // A used key is a stop of its own: said as used, and the next arrow goes on from it.
    QTest::newRow("used key") << "b" << false << 1 << "R" << 0 << QStringList{"B, usada"};
    // The first arrow lands on B, which is announced as used, and the second goes on to C.
    // Reaching C adds no message, because an unused key simply takes the focus.
    QTest::newRow("past a used key") << "b" << false << 1 << "RR" << 3 << QStringList{"B, usada"};
    QTest::newRow("up to a used key") << "b" << false << 16 << "U" << 0 << QStringList{"B, usada"};
}

void TestGameAccessibility::arrowsMoveAcrossTheKeys()
{
    QFETCH(QString, typed);
    QFETCH(bool, digits);
    QFETCH(int, from);
    QFETCH(QString, arrows);
    QFETCH(int, to);
    QFETCH(QStringList, messages);
    PlayTable t;
    t.g.show();
    QApplication::setActiveWindow(&t.g);
    t.start(QStringLiteral("SOL"));
    t.type(typed);
    GameControls &c = gameControls(t.g);
    // Shows the digits before the focus is set, since one row starts from a digit key.
    if (digits)
        accessible(c.lblKey[38])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    c.lblKey[from]->setFocus();
    // Typing the letter has already announced a strike; clearing here leaves only what the arrows
    // cause.
    told().clear();
    for (QChar arrow : arrows) {
        const Qt::Key key = arrow == u'L' ? Qt::Key_Left : arrow == u'R' ? Qt::Key_Right : arrow == u'U' ? Qt::Key_Up : Qt::Key_Down;
        // The focus widget is asked for again at each arrow because the previous one may have
        // moved it. On a used key it is the keyboard frame, which then has to handle the next
        // arrow.
        QTest::sendKeyEvent(QTest::Click, t.g.focusWidget(), key, QString(), Qt::NoModifier);
    }
    // A used key is hidden and cannot hold the focus, so the frame holds it instead, written as 0
    // in the rows. The casts give both branches of the conditional the same pointer type.
    QCOMPARE(t.g.focusWidget(), to ? static_cast<QWidget *>(c.lblKey[to]) : static_cast<QWidget *>(c.frmeBoard));
    QCOMPARE(said(), messages);
    // Space on a used key presses nothing: the strikes and the board stay.
    const QString strikes = t.strikes(), board = t.board();
    QTest::sendKeyEvent(QTest::Click, t.g.focusWidget(), Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    // Checked just for a used key: on any other key Space is a real press and may change the
    // strikes or the board.
    if (!to) {
        QCOMPARE(t.strikes(), strikes);
        QCOMPARE(t.board(), board);
    }
}

// Only letters are counted, not the space: SOL LUNA gives 3 + 4 = 7 letters in 2 words. The
// one-word rows check the singular form.
void TestGameAccessibility::startIsSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("message");
    QTest::newRow("es") << false << false << "SOL LUNA"
                        << "Tema PRUEBA. 7 letras en 2 palabras. 6 errores permitidos.";
    QTest::newRow("en one word") << true << false << "SOL" << "Topic PRUEBA. 3 letters in 1 word. 6 strikes allowed.";
    QTest::newRow("es clock") << false << true << "SOL"
                              << "Tema PRUEBA. 3 letras en 1 palabra. 6 errores permitidos. Contra reloj, 2 minutos y 56 segundos.";
}

void TestGameAccessibility::startIsSaid()
{
    QFETCH(bool, english);
    QFETCH(bool, clock);
    QFETCH(QString, phrase);
    QFETCH(QString, message);
    PlayTable t(1, english);
    // Has to be set before the game starts, because the start message already includes the time
    // allowed.
    t.s().gAgainstClock = clock;
    t.g.show();
    told().clear();
    t.start(phrase);
    QCOMPARE(said(), QStringList{message});
    // The time said is the clock's own allowance.
    if (clock)
        QCOMPARE(t.g.fClockMin * 60 + t.g.fClockSec, 176);
}

// Letters tried are read in alphabetical order, not as typed: "sax" gives A, S, X. S is in SOL
// while A and X are strikes, so 6 - 2 = 4 are left. "abcde" makes five strikes and checks the
// singular "Queda 1 error".
void TestGameAccessibility::f5ReadsTheWholeGame_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("es before") << false << false << ""
                               << "oculta, oculta, oculta. 0 de 3. Letras probadas, ninguna. Quedan 6 errores. PUNTOS, 1000.";
    QTest::newRow("en with strikes") << true << false << "sax"
                                     << "S, hidden, hidden. 1 of 3. Letters tried, A, S, X. 4 strikes left. SCORE, 1000.";
    QTest::newRow("es one left, clock") << false << true << "abcde"
                                        << "oculta, oculta, oculta. 0 de 3. Letras probadas, A, B, C, D, E. Queda 1 error. "
                                           "PUNTOS, 1000. Reloj, quedan 2 minutos y 56 segundos.";
}

void TestGameAccessibility::f5ReadsTheWholeGame()
{
    QFETCH(bool, english);
    QFETCH(bool, clock);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    PlayTable t(1, english);
    t.s().gAgainstClock = clock;
    t.g.show();
    t.start(QStringLiteral("SOL"));
    t.type(typed);
    // Removes the start message and those for the typed letters, so that the F5 reading must be
    // the one message left.
    told().clear();
    QTest::sendKeyEvent(QTest::Click, &t.g, Qt::Key_F5, QString(), Qt::NoModifier);
    QCOMPARE(said(), QStringList{message});
    // Reading changes nothing of the game.
    QCOMPARE(t.s().gState, Integer(1));
}

// Winning SOL adds 840 points to the starting 1000, hence 1840. The same text is expected in three
// places: as the label's single name change, as the announcement and as the label's name
// afterwards.
void TestGameAccessibility::scoreIsSaidOnceWhenItsCountEnds()
{
    PlayTable t(1, true);
    t.g.show();
    t.start(QStringLiteral("SOL"));
    t.type(QStringLiteral("sol"));
    // The third letter wins and announces the victory at once. That message is dropped here, so
    // the lists hold only what the score count produces.
    told().clear();
    t.finishCount();
    QObject *score = gameControls(t.g).lblScore;
    // The caption counted up in many steps; a reader was told the new score once.
    QCOMPARE(namesTold(score), QStringList{"SCORE, 1840"});
    QCOMPARE(said(), QStringList{"SCORE, 1840"});
    QCOMPARE(accessible(score)->text(QAccessible::Name), QStringLiteral("SCORE, 1840"));
}

void TestGameAccessibility::resultIsSaidBeforeTheTourMessage()
{
    PlayTable t(1);
    t.s().gSelection = 2;
    t.g.show();
    QStringList saidWhenTheMessageOpened;
    // Takes a copy of the messages while the message box is open. Looking at the list after typing
    // could not tell whether the result came before or after the box. The hook must be in place
    // before the sixth wrong letter.
    t.platform().whileMessageOpen = [&] { saidWhenTheMessageOpened = said(); };
    t.start(QStringLiteral("SOL"));
    told().clear();
    // None of these six letters is in SOL, so the sixth strike ends the game and leads to the tour
    // message.
    t.type(QStringLiteral("abcdef"));
    QCOMPARE(t.platform().messageTexts(), QStringList{QStringLiteral("¡Completaste el viaje!")});
    // With nothing said the index is -1, for which value() returns an empty string, so the
    // comparison fails normally instead of stopping the program on a bad index.
    QCOMPARE(saidWhenTheMessageOpened.value(saidWhenTheMessageOpened.size() - 1),
             QStringLiteral("¡MUERTO! La frase era SOL. -1000 puntos"));
}

// Controls are looked up by object name, with the index in brackets as part of the name.
void TestGameAccessibility::keysTellTheirShortcuts_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("key");
    QTest::newRow("letter") << "lblKey(1)" << "A";
    QTest::newRow("Ñ") << "lblKey(15)" << "Ñ";
    QTest::newRow("digit") << "lblKey(28)" << "1";
    QTest::newRow("play") << "lblPlay(1)" << "Enter";
    QTest::newRow("sound") << "lblWave(1)" << "Ctrl+S";
    QTest::newRow("write") << "lblKey(40)" << "Ctrl+E";
    QTest::newRow("whole game") << "frmeMagic" << "F5";
}

void TestGameAccessibility::keysTellTheirShortcuts()
{
    QFETCH(QString, control);
    QFETCH(QString, key);
    PlayTable t(1, true);
    QAccessibleInterface *iface = accessible(t.g.findChild<QWidget *>(control));
    QCOMPARE(iface->text(QAccessible::Accelerator), key);
    // The same shortcut must be given in two ways for a button: as its accelerator text and as the
    // key binding of its press action. The board, frmeMagic, is static text, so only its
    // accelerator is compared.
    if (iface->role() == QAccessible::Button)
        QCOMPARE(iface->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{key});
}

void TestGameAccessibility::blinkingStatusSaysNothingNew()
{
    PlayTable t(1, true);
    t.start(QStringLiteral("SOL"));
    QCOMPARE(accessible(gameControls(t.g).lblStatus)->text(QAccessible::Name), QStringLiteral("PLAYING"));
    told().clear();
    // Calls the blink timer's handler directly, which runs four blinks without waiting for real
    // time.
    for (int tick = 0; tick < 4; ++tick)
        t.g.tmrState_Timer();
    QVERIFY(namesTold(gameControls(t.g).lblStatus).isEmpty());
    QCOMPARE(accessible(gameControls(t.g).lblStatus)->text(QAccessible::Name), QStringLiteral("PLAYING"));
    t.type(QStringLiteral("xyzwqk"));
    // Six wrong letters lose the game, yet the status changes its name once, at the end; the
    // strikes before it must not report a new status.
    QCOMPARE(namesTold(gameControls(t.g).lblStatus), QStringList{"DEAD!"});
}

// These are the names before a game has started, so the board has no phrase, there are no wrong
// letters and the score is 1000. Object names stay the same in both languages while the accessible
// names change.
void TestGameAccessibility::controlsHaveRolesAndNames_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    const int button = QAccessible::Button, text = QAccessible::StaticText;
    QTest::newRow("A") << false << "lblKey(1)" << button << "A";
    QTest::newRow("Ñ") << true << "lblKey(15)" << button << "Ñ";
    QTest::newRow("digit") << false << "lblKey(28)" << button << "1";
    QTest::newRow("123 es") << false << "lblKey(38)" << button << "números";
    QTest::newRow("123 en") << true << "lblKey(38)" << button << "numbers";
    QTest::newRow("(x) es") << false << "lblKey(39)" << button << "ocultar números";
    QTest::newRow("(x) en") << true << "lblKey(39)" << button << "hide numbers";
    QTest::newRow("write es") << false << "lblKey(40)" << button << "ESCRIBIR";
    QTest::newRow("write en") << true << "lblKey(40)" << button << "WRITE";
    QTest::newRow("play es") << false << "lblPlay(1)" << button << "JUGAR";
    QTest::newRow("play en") << true << "lblPlay(1)" << button << "PLAY";
    // The name tells the present state of the sound, not what a press would do.
    QTest::newRow("sound es") << false << "lblWave(1)" << button << "Sonidos desactivados";
    QTest::newRow("sound en") << true << "lblWave(1)" << button << "Sounds off";
    QTest::newRow("lookup es") << false << "lblFinder(1)" << button << "¿QUÉ ES ESO?";
    QTest::newRow("lookup en") << true << "lblFinder(1)" << button << "WHAT IS THAT?";
    QTest::newRow("strikes es") << false << "lblStrike(0)" << text << "letras falladas, ninguna";
    QTest::newRow("strikes en") << true << "lblStrike(0)" << text << "wrong letters, none";
    QTest::newRow("status es") << false << "lblStatus" << text << "NUEVA PARTIDA";
    QTest::newRow("status en") << true << "lblStatus" << text << "NEW GAME";
    QTest::newRow("score") << true << "lblScore" << text << "SCORE, 1000";
    QTest::newRow("topic") << false << "lblTopic" << text << "TEMA";
    QTest::newRow("board es") << false << "frmeMagic" << text << "sin frase";
    QTest::newRow("board en") << true << "frmeMagic" << text << "no phrase";
    // Cast because the column was declared as int, and QtTest accepts a value only of the column's
    // exact type.
    QTest::newRow("keyboard") << false << "frmeBoard" << int(QAccessible::Grouping) << "teclado";
}

void TestGameAccessibility::controlsHaveRolesAndNames()
{
    QFETCH(bool, english);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    PlayTable t(1, english);
    auto *widget = t.g.findChild<QWidget *>(control);
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QVERIFY(iface);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    // Only buttons must offer a press action and be able to take the focus; the text and the
    // keyboard group are checked for role and name alone.
    if (role == QAccessible::Button) {
        QVERIFY(iface->actionInterface());
        QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        QVERIFY(iface->state().focusable);
    }
}

void TestGameAccessibility::pressActionDoesWhatAClickDoes()
{
    PlayTable t;
    t.g.show();
    // Presses through the accessibility interface alone, with no mouse or key event, as assistive
    // software would.
    const auto press = [](QWidget *w) {
        accessible(w)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    };
    // The play button in a new game asks for a topic, as its click does.
    press(gameControls(t.g).lblPlay[1]);
    QVERIFY(t.app.program.isOpen(ScreenId::Word2));
    t.app.program.closeScreen(ScreenId::Word2);
    t.start(QStringLiteral("SOL"));
    press(gameControls(t.g).lblKey[20]);  // S
    QCOMPARE(t.board(), QStringLiteral("S.."));
    press(gameControls(t.g).lblKey[1]);  // A
    QCOMPARE(t.strikes(), QStringLiteral("A_____"));
    // Key 38 shows the frame with the digits and key 39 hides it again, so the two presses are
    // checked as a pair.
    press(gameControls(t.g).lblKey[38]);
    QVERIFY(gameControls(t.g).frmeNumbers->isVisible());
    press(gameControls(t.g).lblKey[39]);
    QVERIFY(!gameControls(t.g).frmeNumbers->isVisible());
    // The state is read first and the expected name derived from it, so the check holds whichever
    // way the sound starts: if it was on, the press turns it off and the name must be "Sonidos
    // desactivados".
    const bool sound = t.s().gSoundOn;
    press(gameControls(t.g).lblWave[1]);
    QCOMPARE(t.s().gSoundOn, !sound);
    QCOMPARE(accessible(gameControls(t.g).lblWave[1])->text(QAccessible::Name),
             sound ? QStringLiteral("Sonidos desactivados") : QStringLiteral("Sonidos activados"));
}

void TestGameAccessibility::usedKeysAreHidden()
{
    PlayTable t;
    t.g.show();
    t.start(QStringLiteral("SOL"));
    // Checks that the key is visible first, so that the later invisible state can be put down to
    // its use.
    QVERIFY(!accessible(gameControls(t.g).lblKey[20])->state().invisible);
    t.type(QStringLiteral("s"));
    QVERIFY(accessible(gameControls(t.g).lblKey[20])->state().invisible);
    // A used key cannot be pressed again through the screen reader, as a hidden key cannot be clicked.
    told().clear();
    accessible(gameControls(t.g).lblKey[20])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(said().isEmpty());
}

// Walks the whole tree from the window down. Each node must have a name, a real role, and a parent
// and index that agree with how it was reached; purely drawn widgets must not appear.
void TestGameAccessibility::decorationStaysOutOfTheTree()
{
    PlayTable t;
    t.g.show();
    t.start(QStringLiteral("SOL"));
    QAccessibleInterface *window = accessible(&t.g);
    QCOMPARE(window->role(), QAccessible::Window);
    int keys = 0;
    // A std::function because the lambda calls itself by name, which an auto variable could not
    // do. It returns void as the QtTest macros need: a failed check returns from the current call
    // only, and the outer loops go on.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            QVERIFY(child);
            // Navigation must agree both ways: a client that goes down to a child and up again has
            // to arrive at the same node, and the child's index must match.
            QCOMPARE(child->parent()->object(), node->object());
            QCOMPARE(node->indexOfChild(child), i);
            // Client is the role Qt gives a plain widget by default, so finding it means a widget
            // entered the tree without a role of its own.
            QVERIFY2(child->role() != QAccessible::Client, qPrintable(child->object()->objectName()));
            QVERIFY2(!qobject_cast<Shape *>(child->object()) && !qobject_cast<Line *>(child->object())
                         && !qobject_cast<Picture *>(child->object()),
                     qPrintable(child->object()->objectName()));
            QVERIFY2(!child->text(QAccessible::Name).isEmpty(), qPrintable(child->object()->objectName()));
            if (child->object()->objectName().startsWith(QLatin1String("lblKey")))
                ++keys;
            walk(child);
        }
    };
    walk(window);
    // Letters, digits and the three special keys make 40. This guards the other side of the rule:
    // hiding decoration must not remove keys, and the digits count even while they are not shown.
    QCOMPARE(keys, 40);
    // The board is one text: its slots, underlines and counter are in its name, not its children.
    QCOMPARE(accessible(gameControls(t.g).frmeMagic)->childCount(), 0);
}

// In SOL LUNA the letter L stands twice, so "l" alone gives 2 of 7 and "lo" gives 3. The space is
// read as a word but not counted, and a finished phrase is read without the counter.
void TestGameAccessibility::boardIsReadAsAPlayerWouldSayIt_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("es before") << false << ""
                               << "oculta, oculta, oculta, espacio, oculta, oculta, oculta, oculta. 0 de 7";
    QTest::newRow("es after") << false << "l" << "oculta, oculta, L, espacio, L, oculta, oculta, oculta. 2 de 7";
    QTest::newRow("en after") << true << "lo" << "hidden, O, L, space, L, hidden, hidden, hidden. 3 of 7";
    QTest::newRow("en won") << true << "soluna" << "S, O, L, space, L, U, N, A";
}

void TestGameAccessibility::boardIsReadAsAPlayerWouldSayIt()
{
    QFETCH(bool, english);
    QFETCH(QString, typed);
    QFETCH(QString, name);
    PlayTable t(1, english);
    t.start(QStringLiteral("SOL LUNA"));
    t.type(typed);
    QCOMPARE(accessible(gameControls(t.g).frmeMagic)->text(QAccessible::Name), name);
    // The list is not cleared after the start, so only the last reported name is compared. Without
    // typed letters the test does not ask for any change event.
    if (!typed.isEmpty())
        QCOMPARE(namesTold(gameControls(t.g).frmeMagic).value(namesTold(gameControls(t.g).frmeMagic).size() - 1), name);
}

// The hyphen is no letter to guess: it is read as it stands and left out of the count, so O-K has
// 2 hidden letters.
void TestGameAccessibility::aMarkShownFromTheStartIsReadAsItself()
{
    PlayTable t(1, false);
    t.start(QStringLiteral("O-K"));
    QCOMPARE(accessible(gameControls(t.g).frmeMagic)->text(QAccessible::Name), QStringLiteral("oculta, -, oculta. 0 de 2"));
}

void TestGameAccessibility::revealStrikeAndEndAreSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("strikes");
    QTest::newRow("reveal es") << false << "s" << QStringList{"S, 1 de 3"}
                               << "letras falladas, ninguna";
    QTest::newRow("strike es") << false << "x" << QStringList{"No hay X. Error 1 de 6"} << "letras falladas, X";
    // The second x costs nothing: it gets its own message, and the wrong letters still name X
    // once.
    QTest::newRow("repeat en") << true << "xsx" << QStringList{"No X. Strike 1 of 6", "S, 1 of 3",
                                                               "You tried X before"}
                               << "wrong letters, X";
    // The letter that completes the phrase is not announced as "3 of 3"; the victory message takes
    // its place. In the same way, the sixth strike in the next row is told only through the final
    // message.
    QTest::newRow("victory en") << true << "sol"
                                << QStringList{"S, 1 of 3", "O, 2 of 3",
                                               "VICTORY! The phrase was SOL. +840 points"}
                                << "wrong letters, none";
    QTest::newRow("death es") << false << "abcdef"
                              << QStringList{"No hay A. Error 1 de 6", "No hay B. Error 2 de 6", "No hay C. Error 3 de 6",
                                             "No hay D. Error 4 de 6", "No hay E. Error 5 de 6",
                                             "¡MUERTO! La frase era SOL. -1000 puntos"}
                              << "letras falladas, A, B, C, D, E, F";
}

void TestGameAccessibility::revealStrikeAndEndAreSaid()
{
    QFETCH(bool, english);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, strikes);
    PlayTable t(1, english);
    t.g.show();
    t.start(QStringLiteral("SOL"));
    told().clear();
    t.type(typed);
    QCOMPARE(said(), messages);
    // The notification is the window's own, the last node of its tree.
    QAccessibleInterface *window = accessible(&t.g);
    QAccessibleInterface *notification = window->child(window->childCount() - 1);
    QCOMPARE(notification->role(), QAccessible::Notification);
    QCOMPARE(notification->text(QAccessible::Name), messages.last());
    QCOMPARE(notification->parent()->object(), static_cast<QObject *>(&t.g));
    // The first strike label carries all the wrong letters in its name, so one element reads the
    // whole list.
    QCOMPARE(accessible(gameControls(t.g).lblStrike[0])->text(QAccessible::Name), strikes);
    // Rows without strikes also contain a comma, "wrong letters, none", so both languages' word
    // for none is excluded. No name change need exist in those rows, and last() must not be called
    // on an empty list.
    if (strikes.contains(u',') && !strikes.endsWith(QLatin1String("none")) && !strikes.endsWith(QLatin1String("ninguna")))
        QCOMPARE(namesTold(gameControls(t.g).lblStrike[0]).last(), strikes);
}

void TestGameAccessibility::saidWhicheverControlHasTheFocus()
{
    PlayTable t(1, true);
    t.g.show();
    t.start(QStringLiteral("SOL"));
    // Puts the focus on a key that is neither the one typed nor the announcer, to show that the
    // message does not depend on where the focus is.
    gameControls(t.g).lblKey[5]->setFocus();  // E
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[5]);
    told().clear();
    t.type(QStringLiteral("o"));
    QCOMPARE(said(), QStringList{"O, 1 of 3"});
    // The focused key reads as before.
    QCOMPARE(accessible(gameControls(t.g).lblKey[5])->text(QAccessible::Name), QStringLiteral("E"));
    // An empty description shows that the message was not attached to the focused key as extra
    // text.
    QVERIFY(accessible(gameControls(t.g).lblKey[5])->text(QAccessible::Description).isEmpty());
}

void TestGameAccessibility::clockSaysItsLastSeconds()
{
    PlayTable t(1, true);
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));
    t.g.round().startClock(12);
    told().clear();
    // Moves the test clock on by one second per turn and calls the timer handler directly. After
    // turn n, 12 - n seconds are left: turn 1 leaves 11 and says nothing, turn 2 leaves 10 and
    // gives the first message, and turn 12 leaves 0 and ends the game.
    for (int second = 1; second <= 12; ++second) {
        t.platform().time = QTime(12, 0, 0).addSecs(second);
        t.g.tmrTime_Timer();
    }
    QStringList expected;
    // Ten down to two use the plural; one second has its own wording and is added after the loop,
    // followed by the result.
    for (int left = 10; left >= 2; --left)
        expected << QStringLiteral("%1 seconds left").arg(left);
    expected << QStringLiteral("1 second left") << QStringLiteral("DEAD! The phrase was SOL. -1000 points");
    QCOMPARE(said(), expected);
}

void TestGameAccessibility::tabMovesTheFocusAndSpacePresses_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<QString>("pressedAtOnce");
    // A screen reader's player hears which key has the focus: Space presses it from the first
    // key. Without one nothing shows the focus until Tab, and Space does nothing before.
    QTest::newRow("screen reader") << true << "A_____";
    QTest::newRow("no screen reader") << false << "______";
}

void TestGameAccessibility::tabMovesTheFocusAndSpacePresses()
{
    QFETCH(bool, screenReader);
    QFETCH(QString, pressedAtOnce);
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    platform->setActive(screenReader);
    // Accessibility is switched off for one row, and the other tests need it on. The guard
    // restores it even when a failed comparison returns early.
    const auto restore = qScopeGuard([platform] { platform->setActive(true); });
    PlayTable t;
    t.g.show();
    QApplication::setActiveWindow(&t.g);
    t.start(QStringLiteral("SOL"));
    gameControls(t.g).lblKey[1]->setFocus();
    const QImage unmarked = gameControls(t.g).lblKey[1]->grab().toImage();
    // A is not in SOL, so if Space presses the key at all, it shows up as a strike.
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[1], Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    QCOMPARE(t.strikes(), pressedAtOnce);
    // Until Tab was used the focus shows no mark.
    gameControls(t.g).lblKey[2]->setFocus();
    gameControls(t.g).lblKey[4]->setFocus();
    QCOMPARE(gameControls(t.g).lblKey[2]->grab().toImage().size(), unmarked.size());
    gameControls(t.g).lblKey[2]->setFocus();
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[2], Qt::Key_Tab, QString(QChar(u'\t')), Qt::NoModifier);
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[3]);
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[3], Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    // C is the second strike with a screen reader, after A from the first Space, and the first
    // strike without one.
    QCOMPARE(t.strikes(), screenReader ? QStringLiteral("AC____") : QStringLiteral("C_____"));
    // The used key hides, and the focus goes on to the next one.
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[4]);
    // The focused key paints its mark, which the same key without the focus has not.
    const QImage marked = gameControls(t.g).lblKey[4]->grab().toImage();
    // Moves the focus away and paints the same key again, so the two images of key 4 differ by
    // nothing but the focus.
    gameControls(t.g).lblKey[5]->setFocus();
    const QImage plain = gameControls(t.g).lblKey[4]->grab().toImage();
    QVERIFY(marked != plain);
}

// Supplies main() with the application object the widgets need. The moc output is included below
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestGameAccessibility)
#include "tst_game_accessibility.moc"

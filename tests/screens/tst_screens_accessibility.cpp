/*
 * Checks what a screen reader gets from the program's screens: role, name, focus state, place in
 * the accessible tree and the effect of a press. Tests build a ScreenRun, which fills the shared
 * state in a fresh folder and then shows one screen, find a widget in it by object name and go on
 * through its accessible interface. The table-driven tests take their rows from the method of the
 * same name ending in _data. The press tests then look at the shared state, the open screens or
 * the widgets for the result.
 */
#include "app/program.h"
#include "screens/frm_start.h"
#include "support/fake_platform.h"
#include "support/topic_lines.h"
#include "support/program_folder.h"
#include "ui/controls.h"
#include "ui/screen.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QtTest>

using namespace qx;

namespace {

// One screen opened on a fresh folder in a language, with the colours a start-up leaves.
struct ScreenRun {
    // The order of these members matters: program is built from platform and folder, and members
    // are destroyed in reverse, so it goes before both.
    ProgramFolder folder;
    FakePlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    ScreenRun(ScreenId id, bool english)
    {
        // The state is filled before showScreen() below, so the screen is built with this language
        // and these colours.
        SharedState &s = program.state();
        s.gEnglish = english;
        if (english)  // the start-up screen decides the language by this file
            folder.write(QStringLiteral("English.txt"), QByteArray());
        s.setStartColours();
        s.gScore = s.gScoreSaved = 1000;
        s.gSettingsLoaded = true;
        // The first line is the topic's name and the others its phrases, so this is one topic,
        // ANIMALES, holding GATO twice.
        s.gTopics.append(topicFromLines({"ANIMALES", "GATO", "GATO"}));
        program.showScreen(id);
        // The start-up screen runs its load steps (the language among them) after its first paint.
        QPointer<FrmStart> start = qobject_cast<FrmStart *>(program.screen(id));
        // For a screen of another type the cast gives null and the wait is skipped. The wait runs
        // the event loop, which lets the first paint happen; the QPointer turns null if the screen
        // is destroyed meanwhile, which also ends the wait. A failed QVERIFY would only leave this
        // constructor and let the test go on, so a timeout aborts instead.
        if (start && !QTest::qWaitFor([&start] { return !start || !start->loadPending(); }))
            qFatal("the start-up load did not run");
    }
    // This body runs before the members are destroyed, so screens waiting for a deferred delete go
    // while program still exists.
    ~ScreenRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Gives null when the screen is not open or has no Control of that name; the search covers
    // nested children too.
    Control *control(ScreenId id, const QString &name) const
    {
        return program.screen(id) ? program.screen(id)->findChild<Control *>(name) : nullptr;
    }
};

// Qt keeps the interface and owns it, so callers must not delete it.
QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// Goes through the action interface rather than a mouse event. The tests check the result right
// after it without running the event loop, so the action has to take effect within the call.
void press(QObject *control)
{
    accessible(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

// Lets ScreenId be a column of the test tables. It has to stand outside any namespace and before
// the first addColumn<ScreenId>().
Q_DECLARE_METATYPE(qx::ScreenId)

// The label-buttons of the other screens through a screen reader: each is a button (a check
// box for the settings rows) named in the game's language, with a press action that does what
// its click does.
class TestScreensAccessibility : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void labelButtonsAreNamedButtons_data();
    void labelButtonsAreNamedButtons();
    void menuBarPressOpensItsScreen();
    void checkRowPressTicksItsOption();
    void designSquareAndBackPress();
    void inventorPlusAndMinusPress();
    void statisticsAreReadAsSentences();
    void textBoxesAreNamed_data();
    void textBoxesAreNamed();
};

void TestScreensAccessibility::textBoxesAreNamed_data()
{
    // Each row streams its values in the order of these columns, and QFETCH finds them by these
    // names and types.
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("phrase es") << ScreenId::Word1 << false << "txtWord" << "Frase a jugar";
    QTest::newRow("phrase en") << ScreenId::Word1 << true << "txtWord" << "Phrase to play";
    QTest::newRow("topics en") << ScreenId::Word2 << true << "lstTopics" << "Topics loaded into the game";
    QTest::newRow("topic name es") << ScreenId::Inventor << false << "txtTheme" << "NOMBRE DEL TEMA";
    QTest::newRow("phrase to add en") << ScreenId::Inventor << true << "txtWord" << "Phrase to add";
}

void TestScreensAccessibility::textBoxesAreNamed()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, english);
    QFETCH(QString, box);
    QFETCH(QString, name);
    ScreenRun run(screen, english);
    // Looked up as a plain QWidget because the boxes are Qt line edits and lists, which control()
    // would not find.
    auto *widget = run.program.screen(screen)->findChild<QWidget *>(box);
    QVERIFY(widget);
    QCOMPARE(accessible(widget)->text(QAccessible::Name), name);
}

void TestScreensAccessibility::labelButtonsAreNamedButtons_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    // The role column is an int, and a streamed value must have exactly its column's type, so the
    // enum values are converted here and by int() in the rows below.
    const int button = QAccessible::Button, check = QAccessible::CheckBox;
    QTest::newRow("menu arcade es") << ScreenId::Menu << false << "lblOption(4)" << button << "MODO ARCADE";
    QTest::newRow("menu arcade en") << ScreenId::Menu << true << "lblOption(4)" << button << "ARCADE MODE";
    QTest::newRow("menu settings") << ScreenId::Menu << false << "lblOption(7)" << button << "AJUSTES";
    QTest::newRow("start close es") << ScreenId::Start << false << "lblEsc" << button << "Cerrar";
    QTest::newRow("start close en") << ScreenId::Start << true << "lblEsc" << button << "Close";
    QTest::newRow("start continue en") << ScreenId::Start << true << "lblContinue" << button << "CONTINUE";
    QTest::newRow("check row es") << ScreenId::Options << false << "lblCheck(1)" << check << "USAR WIKIPEDIA";
    QTest::newRow("check row en") << ScreenId::Options << true << "lblCheck(4)" << check << "AGAINST CLOCK";
    // A radio button, as the squares share one value: pressing lblDs(2) sets gDesign to 2.
    QTest::newRow("design square es") << ScreenId::Options << false << "lblDs(2)" << int(QAccessible::RadioButton) << "Fondo negro";
    QTest::newRow("design square en") << ScreenId::Options << true << "lblDs(1)" << int(QAccessible::RadioButton) << "Blue ink";
    // The literal is read as UTF-8 when it becomes a QString, so this source has to stay UTF-8 for
    // the accent to match.
    QTest::newRow("options back es") << ScreenId::Options << false << "lblBack(1)" << button << "ATRÁS";
    QTest::newRow("options back en") << ScreenId::Options << true << "lblBack(1)" << button << "Back";
    QTest::newRow("word1 OK es") << ScreenId::Word1 << false << "lblOk(1)" << button << "ACEPTAR";
    QTest::newRow("word2 OK en") << ScreenId::Word2 << true << "lblOk(1)" << button << "OK";
    QTest::newRow("word2 way") << ScreenId::Word2 << true << "lblChng(1)" << button << "next way";
    QTest::newRow("inventor plus es") << ScreenId::Inventor << false << "lblOk" << button << "Agregar a la lista";
    QTest::newRow("inventor minus en") << ScreenId::Inventor << true << "lblDel" << button << "Delete from list";
    QTest::newRow("inventor save en") << ScreenId::Inventor << true << "lblSave(1)" << button << "SAVE & CREATE";
    QTest::newRow("inventor back") << ScreenId::Inventor << false << "lblBack(1)" << button << "ATRÁS";
    QTest::newRow("inventor help") << ScreenId::Inventor << true << "lblHelp(1)" << button << "INFO?";
    QTest::newRow("menu statistics es") << ScreenId::Menu << false << "lblStats" << button << "ESTADÍSTICAS";
    QTest::newRow("stats clear en") << ScreenId::Stats << true << "lblClear" << button << "CLEAR STATISTICS";
    QTest::newRow("stats close es") << ScreenId::Stats << false << "lblClose" << button << "CERRAR, Esc";
}

void TestScreensAccessibility::labelButtonsAreNamedButtons()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, english);
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    ScreenRun run(screen, english);
    Control *widget = run.control(screen, control);
    // A failed check returns from the test, so a missing control is not dereferenced below.
    QVERIFY(widget);
    QAccessibleInterface *iface = accessible(widget);
    QCOMPARE(int(iface->role()), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QVERIFY(iface->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // A Tab stop, except on the screens where the player types: there the focus stays in the
    // boxes, and the press action is how a screen reader presses the button.
    const bool typing = screen == ScreenId::Word1 || screen == ScreenId::Word2 || screen == ScreenId::Inventor;
    // focusable is a one-bit field, so it is cast to bool to compare with !typing. Menu expects
    // true, Word1 false.
    QCOMPARE(bool(iface->state().focusable), !typing);
    // The button is in the screen's tree, where a screen reader finds it.
    QAccessibleInterface *window = accessible(run.program.screen(screen));
    bool found = false;
    // A std::function, because the lambda has to call itself by name. It goes down through all
    // descendants and compares the objects behind them, not the interfaces.
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            found = found || node->child(i)->object() == widget;
            walk(node->child(i));
        }
    };
    walk(window);
    QVERIFY(found);
}

void TestScreensAccessibility::statisticsAreReadAsSentences()
{
    ScreenRun run(ScreenId::Stats, false);
    QAccessibleInterface *chart = accessible(run.control(ScreenId::Stats, QStringLiteral("frmeChart")));
    QCOMPARE(chart->role(), QAccessible::StaticText);
    // The folder is fresh, so no wins are counted yet and the figure for 0 errors is 0. Only the
    // start of the sentence is compared, and the whole name is printed on failure.
    QVERIFY2(chart->text(QAccessible::Name).startsWith(QStringLiteral("Errores de cada victoria. Victorias con 0 errores, 0, con 1")),
             qPrintable(chart->text(QAccessible::Name)));
    QCOMPARE(accessible(run.control(ScreenId::Stats, QStringLiteral("lblFigure(3)")))->text(QAccessible::Name),
             QStringLiteral("Racha actual, 0"));  // the signs a synthesizer would say are commas
    // The names under the numbers and the bars' own figures are not read twice.
    QAccessibleInterface *window = accessible(run.program.screen(ScreenId::Stats));
    QStringList names;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            // This walk collects object names, so it relies on each node having a QObject behind
            // it.
            names << node->child(i)->object()->objectName();
            walk(node->child(i));
        }
    };
    walk(window);
    // These two finds show that the walk reached the figures, so the absences checked next mean
    // something.
    QVERIFY(names.contains(QStringLiteral("frmeChart")));
    QVERIFY(names.contains(QStringLiteral("lblFigure(0)")));
    QVERIFY(!names.contains(QStringLiteral("lblFigureName(0)")));
    QVERIFY(!names.contains(QStringLiteral("lblBarCount(0)")));
}

void TestScreensAccessibility::menuBarPressOpensItsScreen()
{
    ScreenRun run(ScreenId::Menu, false);
    // Entry 7 is the one the table above names AJUSTES.
    press(run.control(ScreenId::Menu, QStringLiteral("lblOption(7)")));
    QVERIFY(run.program.isOpen(ScreenId::Options));
}

void TestScreensAccessibility::checkRowPressTicksItsOption()
{
    ScreenRun run(ScreenId::Options, true);
    Control *row = run.control(ScreenId::Options, QStringLiteral("lblCheck(4)"));
    // The row must start unticked, or the checks after the press would prove nothing.
    QVERIFY(!accessible(row)->state().checked);
    press(row);
    QVERIFY(run.program.state().gAgainstClock);
    QVERIFY(accessible(row)->state().checked);
}

void TestScreensAccessibility::designSquareAndBackPress()
{
    ScreenRun run(ScreenId::Options, false);
    press(run.control(ScreenId::Options, QStringLiteral("lblDs(2)")));
    QCOMPARE(run.program.state().gDesign, Integer(2));
    // The run opened Options directly, so the menu found open below comes from this press.
    press(run.control(ScreenId::Options, QStringLiteral("lblBack(1)")));
    QVERIFY(!run.program.isOpen(ScreenId::Options));
    QVERIFY(run.program.isOpen(ScreenId::Menu));
}

void TestScreensAccessibility::inventorPlusAndMinusPress()
{
    ScreenRun run(ScreenId::Inventor, false);
    auto *phrase = run.program.screen(ScreenId::Inventor)->findChild<QLineEdit *>(QStringLiteral("txtWord"));
    auto *list = run.program.screen(ScreenId::Inventor)->findChild<QListWidget *>(QStringLiteral("lstTopics"));
    QVERIFY(phrase && list);
    // The list must start empty: GATO is typed, the plus press brings the count to 1, and the
    // minus press takes it back to 0.
    phrase->setText(QStringLiteral("GATO"));
    press(run.control(ScreenId::Inventor, QStringLiteral("lblOk")));
    QCOMPARE(list->count(), 1);
    // Makes the new entry current, so the minus press has a row to work on.
    list->setCurrentRow(0);
    press(run.control(ScreenId::Inventor, QStringLiteral("lblDel")));
    QCOMPARE(list->count(), 0);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestScreensAccessibility)
#include "tst_screens_accessibility.moc"

#include "app/program.h"
#include "screens/frm_start.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "support/topic_lines.h"
#include "ui/board_preview.h"
#include "ui/controls.h"
#include "ui/file_chooser.h"
#include "ui/screen.h"
#include "ui/text_window.h"

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QtTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace qx;

namespace {

// One recorded event. The object may be deleted before the test looks, so it is a QPointer, which
// turns null, and the name is stored as text.
struct Told {
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name;
};

// The update handler is a plain function that can carry no data of its own, so the list has to be
// reachable from anywhere.
QList<Told> &told()
{
    static QList<Told> events;
    return events;
}

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    // The name is read now because one object can announce several messages in turn; read later,
    // they would all show the last one. An event without an interface gets an empty name.
    told().append({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString()});
}

// The messages a window's notification was shown with, in order.
QStringList said()
{
    QStringList messages;
    for (const Told &t : told()) {
        // An announcer that has been deleted is a null pointer here and its messages drop out, so
        // said() has to be called while the window is still open.
        if (t.type == QAccessible::ObjectShow && t.object && t.object->objectName() == QLatin1String("qxAnnouncer"))
            messages << t.name;
    }
    return messages;
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// One screen opened on a fresh folder in a language.
struct ScreenRun {
    // The order of the members matters: the program is built from the folder and the platform, and
    // members are destroyed in reverse, so both outlive it.
    ProgramFolder folder;
    FakePlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};
    ScreenId id;

    // The whole state is set before showScreen, so the screen is built from it: its language,
    // colours, score and topics.
    ScreenRun(ScreenId screen, bool english, int topics = 1) : id(screen)
    {
        SharedState &s = program.state();
        s.gEnglish = english;
        if (english)
            folder.write(QStringLiteral("English.txt"), QByteArray());
        s.setStartColours();
        s.gScore = s.gScoreSaved = 1000;
        s.gSettingsLoaded = true;
        for (int t = 0; t < topics; ++t)
            s.gTopics.append(topicFromLines({QStringLiteral("TEMA %1").arg(t), "GATO", "GATO"}));
        // This holds the index of the last topic and not their number: 3 topics give 2.
        s.gTopicCount = topics - 1;
        program.showScreen(screen);
        // The cast is null for every screen but the start one, which has to finish its pending
        // load before a test may look at it. That screen can be deleted during the wait; the
        // QPointer notices, and the wait then ends as well.
        QPointer<FrmStart> start = qobject_cast<FrmStart *>(program.screen(screen));
        if (start && !QTest::qWaitFor([&start] { return !start || !start->loadPending(); }))
            qFatal("the start-up load did not run");
    }
    // Deferred deletions normally wait for the event loop. They are sent here, before the members
    // go, so that closed windows are destroyed while their program and platform still exist.
    ~ScreenRun() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    Screen *window() const { return program.screen(id); }
    // Gives null for a name that is not in the window, and most tests use the result unchecked, so
    // the object names in the screens are part of what is tested.
    QWidget *control(const QString &name) const { return window()->findChild<QWidget *>(name); }
    void key(Qt::Key key, const QString &text = QString())
    {
        // The window's own focus widget is used, which is known even when the window is not the
        // active one. With no focus in it, the key goes to the window itself.
        QWidget *target = window()->focusWidget() ? window()->focusWidget() : window();
        QTest::sendKeyEvent(QTest::Click, target, key, text, Qt::NoModifier);
    }
};

// Every name and description of a window's tree, depth first.
QStringList treeTexts(QAccessibleInterface *node)
{
    // A node's own two texts come before those of its children, so the list follows the reading
    // order.
    QStringList texts{node->text(QAccessible::Name), node->text(QAccessible::Description)};
    for (int i = 0; i < node->childCount(); ++i)
        texts += treeTexts(node->child(i));
    return texts;
}

// Walks in the same order as treeTexts, but keeps the objects, for tests about which control comes
// first.
QList<QObject *> treeObjects(QAccessibleInterface *node)
{
    QList<QObject *> objects{node->object()};
    for (int i = 0; i < node->childCount(); ++i)
        objects += treeObjects(node->child(i));
    return objects;
}

void setScreenReader(bool on)
{
    // Switches accessibility on or off at the platform layer, as the desktop does when a reader
    // starts or stops. This needs Qt's private headers.
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(on);
}

}  // namespace

// Lets a screen id be a column of test data. The macro has to stand outside any namespace, so the
// type's name is written in full.
Q_DECLARE_METATYPE(qx::ScreenId)

// The other screens through a screen reader that is on: keys that press the focused control,
// the windows' names, one language, the settings read as shown and their changes said, the
// topic list's focus, the font panel and the selection way.
class TestScreenReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installTestMessageFilter();
        setScreenReader(true);
        // Installed once, since it stays in place for all the tests.
        QAccessible::installUpdateHandler(record);
    }
    void init()
    {
        // Runs before each data row, not just each test. keysPressTheFocusedControl turns the
        // reader off for some rows, and the next row must not inherit that.
        setScreenReader(true);
        told().clear();
    }

    void keysPressTheFocusedControl_data();
    void keysPressTheFocusedControl();
    void windowsHaveSpokenNames_data();
    void windowsHaveSpokenNames();
    void oneLanguagePerInterface_data();
    void oneLanguagePerInterface();
    void settingsAreReadAsShown_data();
    void settingsAreReadAsShown();
    void settingsChangesAreSaid_data();
    void settingsChangesAreSaid();
    void topicChosenThroughAccessibilityTakesTheFocus();
    void selectionWaySaysItsValue();
    void fontPanelIsSaid_data();
    void fontPanelIsSaid();
    void textBoxesAreNamedOnce_data();
    void textBoxesAreNamedOnce();
    void topicBoxIsSaidWhenTabReachesIt_data();
    void topicBoxIsSaidWhenTabReachesIt();
    void aRefusedKeyIsSaidOnce_data();
    void aRefusedKeyIsSaidOnce();
    void tabReachesEveryButton_data();
    void tabReachesEveryButton();
    void topicListSaysTheChoiceAndWhatToDo_data();
    void topicListSaysTheChoiceAndWhatToDo();
    void previewWarningIsSaidWhenItAppears();
    void everyObjectAnswersAReader_data();
    void everyObjectAnswersAReader();
};

void TestScreenReader::aRefusedKeyIsSaidOnce_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<QString>("boxName");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("text");
    const ScreenId classic = ScreenId::Word1, inventor = ScreenId::Inventor;
    const QString phrase = QStringLiteral("txtWord"), topic = QStringLiteral("txtTheme");
    const QString full(35, u'A'), fullTopic(22, u'A');
    QTest::newRow("full es") << classic << phrase << false << full << "BCD" << QStringList{"35 letras como máximo"} << full;
    QTest::newRow("full en") << classic << phrase << true << full << "B" << QStringList{"35 letters at most"} << full;
    QTest::newRow("sign es") << classic << phrase << false << "EL" << "--" << QStringList{"ese signo no se usa"} << "EL";
    QTest::newRow("sign en") << classic << phrase << true << "" << "-" << QStringList{"that sign is not used"} << "";
    // A blank first is refused too; later a blank is taken and nothing is said.
    QTest::newRow("blank first") << classic << phrase << true << "" << " " << QStringList{"that sign is not used"} << "";
    QTest::newRow("taken") << classic << phrase << false << "EL" << " sol" << QStringList{} << "EL SOL";
    // Said again once the text changed in between.
    QTest::newRow("again after a change") << classic << phrase << true << "AB" << "-C-"
                                          << QStringList{"that sign is not used", "that sign is not used"} << "ABC";
    // Backspace in a full box deletes: nothing was refused.
    QTest::newRow("backspace when full") << classic << phrase << false << full << "\b" << QStringList{}
                                         << QString(34, u'A');
    // The topic box takes every sign; its limit is the topic name's.
    QTest::newRow("topic full es") << classic << topic << false << fullTopic << "B" << QStringList{"22 letras como máximo"}
                                   << fullTopic;
    QTest::newRow("topic takes a sign") << classic << topic << true << "EL" << "-" << QStringList{} << "EL-";
    QTest::newRow("inventor phrase full en") << inventor << phrase << true << full << "B"
                                             << QStringList{"35 letters at most"} << full;
    QTest::newRow("inventor phrase sign es") << inventor << phrase << false << "EL" << "-"
                                             << QStringList{"ese signo no se usa"} << "EL";
    QTest::newRow("inventor name full es") << inventor << topic << false << fullTopic << "B"
                                           << QStringList{"22 letras como máximo"} << fullTopic;
    // A topic file holds no character past its code page.
    QTest::newRow("inventor name sign en") << inventor << topic << true << "EL" << "\u0101"
                                           << QStringList{"that sign is not used"} << "EL";
    QTest::newRow("inventor name takes a dash") << inventor << topic << true << "EL" << "-" << QStringList{} << "EL-";
}

void TestScreenReader::aRefusedKeyIsSaidOnce()
{
    QFETCH(ScreenId, screen);
    QFETCH(QString, boxName);
    QFETCH(bool, english);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(QString, text);
    ScreenRun run(screen, english);
    auto *box = qobject_cast<QLineEdit *>(run.control(boxName));
    QVERIFY(box);
    QApplication::setActiveWindow(run.window());
    box->setFocus();
    box->setText(before);
    told().clear();
    for (QChar c : typed) {
        if (c == u'\b')
            QTest::keyClick(box, Qt::Key_Backspace);
        else
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(said(), messages);
    QCOMPARE(box->text(), text);
}

void TestScreenReader::topicBoxIsSaidWhenTabReachesIt_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("messages");
    // An empty box would be read as a bare name, so the window adds a message with the box's name
    // and what stands for no topic.
    QTest::newRow("no topic es") << false << "" << QStringList{"Tema, NINGÚN TEMA"};
    QTest::newRow("no topic en") << true << "" << QStringList{"Topic, NO TOPIC"};
    // A box that holds a topic keeps it, and the reader says it with the focus.
    QTest::newRow("a topic") << false << "CASA" << QStringList{};
}

void TestScreenReader::topicBoxIsSaidWhenTabReachesIt()
{
    QFETCH(bool, english);
    QFETCH(QString, topic);
    QFETCH(QStringList, messages);
    ScreenRun run(ScreenId::Word1, english);
    auto *phrase = run.control(QStringLiteral("txtWord"));
    auto *box = qobject_cast<QLineEdit *>(run.control(QStringLiteral("txtTheme")));
    // hasFocus() is true only in the active window.
    QApplication::setActiveWindow(run.window());
    if (!topic.isEmpty())
        box->setText(topic);
    // The focus starts on the other box, so that the move below is a real change of focus. What
    // this first step records is then thrown away.
    phrase->setFocus();
    told().clear();
    box->setFocus(Qt::TabFocusReason);
    QVERIFY(box->hasFocus());
    QCOMPARE(said(), messages);
    // The words for no topic are only spoken: the box itself stays empty, so they cannot end up as
    // the topic's name.
    QCOMPARE(box->text(), topic);
}

void TestScreenReader::textBoxesAreNamedOnce_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("name");
    QTest::newRow("phrase es") << ScreenId::Word1 << false << "txtWord" << "Frase a jugar";
    QTest::newRow("topic en") << ScreenId::Word1 << true << "txtTheme" << "Topic";
    // The same object name as in the first row, but on another screen, where the phrase is added
    // and not played.
    QTest::newRow("inventor phrase") << ScreenId::Inventor << false << "txtWord" << "Frase a agregar";
}

void TestScreenReader::textBoxesAreNamedOnce()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, english);
    QFETCH(QString, box);
    QFETCH(QString, name);
    ScreenRun run(screen, english);
    QAccessibleInterface *iface = accessible(run.control(box));
    QCOMPARE(iface->text(QAccessible::Name), name);
    // The tooltip's blanks are gone, and a description that says the name again is the name
    // itself, which a reader leaves out.
    const QString description = iface->text(QAccessible::Description);
    QVERIFY2(description.isEmpty() || description == name, qPrintable(description));
}

void TestScreenReader::keysPressTheFocusedControl_data()
{
    QTest::addColumn<bool>("screenReader");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressed");
    // The three keys that press a control are tried one by one; the keypad's Enter has a key code
    // of its own.
    QTest::newRow("space, screen reader") << true << int(Qt::Key_Space) << true;
    QTest::newRow("enter, screen reader") << true << int(Qt::Key_Return) << true;
    QTest::newRow("keypad enter, screen reader") << true << int(Qt::Key_Enter) << true;
    // Without a screen reader nothing shows the focus before Tab, and these keys do nothing.
    QTest::newRow("space, no screen reader") << false << int(Qt::Key_Space) << false;
    QTest::newRow("enter, no screen reader") << false << int(Qt::Key_Return) << false;
}

void TestScreenReader::keysPressTheFocusedControl()
{
    QFETCH(bool, screenReader);
    QFETCH(int, key);
    QFETCH(bool, pressed);
    // Set before either screen is opened, so that each one meets the reader in the state the row
    // asks for.
    setScreenReader(screenReader);
    // The settings' first check row: its press ticks the option, and the screen stays.
    ScreenRun run(ScreenId::Options, false);
    QWidget *row = run.control(QStringLiteral("lblCheck(1)"));
    row->setFocus();
    // The starting value is not assumed; a press has to turn it round, whichever it was.
    const bool before = run.program.state().gUseWikipedia;
    run.key(Qt::Key(key), key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
    QCOMPARE(run.program.state().gUseWikipedia, pressed ? !before : before);

    // The menu: the focused bar opens its screen, from the first key of the window.
    ScreenRun menu(ScreenId::Menu, false);
    menu.control(QStringLiteral("lblOption(5)"))->setFocus();
    menu.key(Qt::Key(key), key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r"));
    QCOMPARE(menu.program.isOpen(ScreenId::Game), pressed);
    // The bar pressed is the one for the classic mode, so the flag must follow the press just as
    // the opened screen does.
    QCOMPARE(menu.program.state().gClassicMode, pressed);
}

void TestScreenReader::windowsHaveSpokenNames_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const QString none;
    QTest::newRow("start") << ScreenId::Start << false << "Quorvix" << none;
    QTest::newRow("menu es") << ScreenId::Menu << false << "Quorvix, Inicio"
                             << "Menú. Elige un modo con A, C, I o S, o recorre las opciones con Tab";
    QTest::newRow("menu en") << ScreenId::Menu << true << "Quorvix, Start"
                             << "Menu. Choose a mode with A, C, I or S, or go through the options with Tab";
    QTest::newRow("settings es") << ScreenId::Options << false << "Quorvix, Ajustes"
                                 << "Ajustes. Marca cada opción con su letra, elige el diseño con 1 a 4, Escape vuelve al menú";
    QTest::newRow("settings en") << ScreenId::Options << true << "Quorvix, Setting"
                                 << "Settings. Tick each option with its letter, choose the design with 1 to 4, "
                                    "Escape goes back to the menu";
    QTest::newRow("inventor es") << ScreenId::Inventor << false << "Quorvix, Inventor"
                                 << "Inventor. Escribe el nombre del tema, Intro pasa a sus frases, Control S lo guarda, "
                                    "Escape sale";
    QTest::newRow("inventor en") << ScreenId::Inventor << true << "Quorvix, Inventor"
                                 << "Inventor. Type the name of the topic, Enter goes on to its phrases, Control S saves "
                                    "it, Escape leaves";
    QTest::newRow("statistics es") << ScreenId::Stats << false << "Quorvix, Estadísticas"
                                   << "Estadísticas de las partidas. B las borra, Escape vuelve";
    QTest::newRow("statistics en") << ScreenId::Stats << true << "Quorvix, Statistics"
                                   << "Game statistics. C clears them, Escape goes back";
    QTest::newRow("join es") << ScreenId::NetPlay << false << "Quorvix, Jugar en red"
                             << "Jugar en red. Escribe tu nombre, elige un anfitrión de la lista o escribe su dirección, "
                                "Alt U se une, Alt A abre una partida, Escape vuelve";
    QTest::newRow("join en") << ScreenId::NetPlay << true << "Quorvix, Network play"
                             << "Network play. Type your name, choose a host in the list or type its address, Alt J "
                                "joins, Alt H hosts a game, Escape goes back";
    QTest::newRow("host es") << ScreenId::NetHost << false << "Quorvix, Anfitrión"
                             << "Anfitrión. Escribe la frase y el tema, Alt E empieza la ronda, Alt T la termina, "
                                "Escape vuelve";
    QTest::newRow("host en") << ScreenId::NetHost << true << "Quorvix, Host"
                             << "Host. Type the phrase and the topic, Alt S starts the round, Alt E ends it, Escape goes "
                                "back";
    // The phrase screens say what to do by their names.
    QTest::newRow("topics") << ScreenId::Word2 << false << "Seleccione un tema" << none;
    QTest::newRow("classic") << ScreenId::Word1 << true << "Write your phrase and topic" << none;
}

// Each window is named without its title's signs, and described by what it is and what to do
// there: a screen reader says both when the window becomes active.
void TestScreenReader::windowsHaveSpokenNames()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, english);
    QFETCH(QString, name);
    QFETCH(QString, description);
    ScreenRun run(screen, english);
    QAccessibleInterface *window = accessible(run.window());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), name);
    QCOMPARE(window->text(QAccessible::Description), description);
    // The title shown keeps its signs.
    QVERIFY(run.window()->windowTitle().isEmpty() || run.window()->windowTitle() != name);
}

void TestScreenReader::oneLanguagePerInterface_data()
{
    QTest::addColumn<ScreenId>("screen");
    // ScreenId has no text form, so the rows are named by its number: a failure in row "4" means
    // the screen whose id has that value.
    for (ScreenId id : {ScreenId::Start, ScreenId::Menu, ScreenId::Options, ScreenId::Word1, ScreenId::Word2,
                        ScreenId::Inventor, ScreenId::Game, ScreenId::Stats})
        QTest::newRow(qPrintable(QString::number(int(id)))) << id;
}

void TestScreenReader::oneLanguagePerInterface()
{
    QFETCH(ScreenId, screen);
    ScreenRun english(screen, true);
    // Spanish letters and signs in an English tree are Spanish words (the key Ñ is a letter).
    static const QRegularExpression spanish(QStringLiteral("[áéíóúñ¿¡]"), QRegularExpression::CaseInsensitiveOption);
    // Covers the names and descriptions of the whole tree, not only what can take the focus. The
    // text that fails is printed, which is enough to find its control.
    for (const QString &text : treeTexts(accessible(english.window())))
        QVERIFY2(text == QStringLiteral("Ñ") || !text.contains(spanish), qPrintable(text));
    // In Spanish every check row says what its option does, as in English.
    if (screen == ScreenId::Options) {
        ScreenRun run(screen, false);
        // The rows count from 1 to 4, unlike the design squares, which count from 0.
        for (int row = 1; row <= 4; ++row) {
            QAccessibleInterface *check = accessible(run.control(QStringLiteral("lblCheck(%1)").arg(row)));
            QVERIFY2(!check->text(QAccessible::Description).isEmpty(), qPrintable(check->text(QAccessible::Name)));
        }
        QCOMPARE(accessible(run.control(QStringLiteral("lblCheck(4)")))->text(QAccessible::Description),
                 QStringLiteral("Juega contra reloj"));
    }
}

void TestScreenReader::settingsAreReadAsShown_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::newRow("es") << false << "AJUSTES";
    QTest::newRow("en") << true << "SETTING";
}

void TestScreenReader::settingsAreReadAsShown()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    ScreenRun run(ScreenId::Options, english);
    QAccessibleInterface *window = accessible(run.window());
    // The sample word is one text, the window's first.
    QCOMPARE(window->child(0)->text(QAccessible::Name), title);
    QStringList texts = treeTexts(window);
    // The title must not also be there letter by letter: no text of the tree may be just "A" for
    // AJUSTES or "S" for SETTING, or a reader would spell the word out.
    QCOMPARE(texts.count(title.left(1)), 0);
    // The rows in the order shown: infinite score (row 3) above hard score (row 2).
    QList<QObject *> checks;
    for (QObject *object : treeObjects(window)) {
        if (object->objectName().startsWith(QLatin1String("lblCheck")))
            checks << object;
    }
    // The numbers in the names do not follow the screen: from top to bottom the rows are 1, 3, 2,
    // 4. The reading order has to match that and not the numbers.
    const QList<QObject *> shown{run.control(QStringLiteral("lblCheck(1)")), run.control(QStringLiteral("lblCheck(3)")),
                                 run.control(QStringLiteral("lblCheck(2)")), run.control(QStringLiteral("lblCheck(4)"))};
    QCOMPARE(checks, shown);
    // Tab goes the same way.
    QCOMPARE(run.control(QStringLiteral("lblCheck(1)"))->nextInFocusChain(), run.control(QStringLiteral("lblCheck(3)")));
    QCOMPARE(run.control(QStringLiteral("lblCheck(3)"))->nextInFocusChain(), run.control(QStringLiteral("lblCheck(2)")));
    // The chosen design is the one checked radio button.
    const int design = int(run.program.state().gDesign);
    // Exactly one square may be checked, so the other three are tested for being unchecked.
    for (int d = 0; d < 4; ++d) {
        QAccessibleInterface *square = accessible(run.control(QStringLiteral("lblDs(%1)").arg(d)));
        QCOMPARE(square->role(), QAccessible::RadioButton);
        QCOMPARE(bool(square->state().checked), d == design);
        // The squares count from 0 and their keys from 1: lblDs(0) is chosen with "1" and lblDs(3)
        // with "4".
        QCOMPARE(square->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList{QString::number(d + 1)});
    }
    // The letter told to the reader is the one that works: "c" ticks this same row in
    // settingsChangesAreSaid.
    QCOMPARE(accessible(run.control(QStringLiteral("lblCheck(4)")))->text(QAccessible::Accelerator), QStringLiteral("C"));
}

void TestScreenReader::settingsChangesAreSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("tick es") << false << "c" << QStringList{"CONTRA RELOJ, marcado"};
    // The same key twice ticks and unticks, and each press has a message of its own.
    QTest::newRow("tick and untick en") << true << "dd" << QStringList{"HARD SCORE, ticked", "HARD SCORE, unticked"};
    // The key "3" chooses the square lblDs(2), whose state is checked at the end of the test.
    QTest::newRow("design es") << false << "3" << QStringList{"Diseño 3, Fondo negro, elegido"};
    QTest::newRow("design en") << true << "2" << QStringList{"Design 2, Blue ink, chosen"};
    // Letters that are no shortcut of the screen do nothing and say nothing.
    QTest::newRow("other letters") << false << "xyz" << QStringList{};
}

void TestScreenReader::settingsChangesAreSaid()
{
    QFETCH(bool, english);
    QFETCH(QString, keys);
    QFETCH(QStringList, messages);
    ScreenRun run(ScreenId::Options, english);
    // The focus on a design square, as Qt gives it when the window opens.
    run.control(QStringLiteral("lblDs(0)"))->setFocus();
    // A copy, because the keys change the program's state; after, below, is a reference to the
    // live one.
    const SharedState before = run.program.state();
    // Opening the window and moving the focus have recorded events too, and only the answers to
    // the keys count.
    told().clear();
    // Qt's key codes for letters are those of the capitals, so "c" is sent as the key 0x43 with
    // the small letter as its text. Digits have no capital and keep their own code.
    for (QChar c : keys)
        run.key(Qt::Key(QString(c).toUpper().at(0).unicode()), QString(c));
    QCOMPARE(said(), messages);
    const SharedState &after = run.program.state();
    // Silence alone proves little: a setting could have changed without a word, so the state is
    // compared as well.
    if (messages.isEmpty()) {
        QCOMPARE(after.gDesign, before.gDesign);
        QCOMPARE(after.gAgainstClock, before.gAgainstClock);
        QCOMPARE(after.gUseWikipedia, before.gUseWikipedia);
    }
    if (keys == QLatin1String("3")) {
        QVERIFY(accessible(run.control(QStringLiteral("lblDs(2)")))->state().checked);
        QVERIFY(!accessible(run.control(QStringLiteral("lblDs(0)")))->state().checked);
        // It is not enough for the square to answer that it is checked. A reader keeps what it was
        // last told, so a change event for that square must have been sent.
        bool stateTold = false;
        for (const Told &t : told())
            stateTold = stateTold || (t.type == QAccessible::StateChanged && t.object == run.control(QStringLiteral("lblDs(2)")));
        QVERIFY(stateTold);
    }
}

void TestScreenReader::topicChosenThroughAccessibilityTakesTheFocus()
{
    // Three topics, so that the one chosen is not the one a list starts on.
    ScreenRun run(ScreenId::Word2, false, 3);
    auto *list = qobject_cast<QListWidget *>(run.control(QStringLiteral("lstTopics")));
    QVERIFY(list);
    QAccessibleInterface *iface = accessible(list);
    QVERIFY(iface->tableInterface());
    // A screen reader selects the third entry through the list's selection.
    QVERIFY(iface->tableInterface()->selectRow(2));
    // Choosing through the accessible table has to move the list's current row and not only the
    // highlight, since the keys go on from the current row. The single selected item shows that no
    // earlier choice stayed selected.
    QCOMPARE(list->currentRow(), 2);
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->row(list->selectedItems().first()), 2);
}

void TestScreenReader::selectionWaySaysItsValue()
{
    ScreenRun run(ScreenId::Word2, true);
    run.key(Qt::Key_Right);
    run.key(Qt::Key_Right);
    // The list was not emptied after opening the screen, so this also shows that opening it
    // announced nothing. Each message gives the name of the choice and then the new value.
    QCOMPARE(said(), (QStringList{"Selection, REPEAT", "Selection, TOUR"}));
    QCOMPARE(accessible(run.control(QStringLiteral("lblChng(1)")))->text(QAccessible::Description),
             QStringLiteral("Change the selection way"));
}

void TestScreenReader::fontPanelIsSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");
    QTest::newRow("es") << false << "La fuente Arial Rounded MT Bold no está instalada en la PC.";
    QTest::newRow("en") << true << "The Arial Rounded MT Bold font is not installed on this PC.";
}

void TestScreenReader::fontPanelIsSaid()
{
    QFETCH(bool, english);
    QFETCH(QString, message);
    ScreenRun run(ScreenId::Start, english);  // no font installed on the fake platform
    auto *start = qobject_cast<FrmStart *>(run.window());
    QVERIFY(start);
    told().clear();
    // The start screen's timer is stepped by hand so that the test need not wait for it. It stops
    // at the first message or when the screen closes, and 40 steps bound the loop if neither
    // happens.
    for (int i = 0; i < 40 && run.program.isOpen(ScreenId::Start) && said().isEmpty(); ++i)
        start->tmrBar_Timer();
    QCOMPARE(said(), QStringList{message});
    // The message asks for an answer, so the focus must already be on the control that goes on.
    QCOMPARE(run.window()->focusWidget(), run.control(QStringLiteral("lblContinue")));
}

void TestScreenReader::tabReachesEveryButton_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("reader");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QStringList>("reached");
    QTest::newRow("topic selection, reader")
        << ScreenId::Word2 << true << "lstTopics"
        << QStringList{"lblChng(0)=previous way", "lblChng(1)=next way", "lblOk(1)=OK", "lstTopics=Topics loaded into the game"};
    QTest::newRow("classic entry, reader")
        << ScreenId::Word1 << true << "txtWord"
        << QStringList{"txtTheme=Topic", "lblOk(1)=OK", "txtWord=Phrase to play", "txtTheme=Topic"};
    // Without a screen reader the chains stay between the boxes, as they always were.
    QTest::newRow("topic selection, no reader")
        << ScreenId::Word2 << false << "lstTopics"
        << QStringList{"lstTopics=Topics loaded into the game", "lstTopics=Topics loaded into the game",
                       "lstTopics=Topics loaded into the game", "lstTopics=Topics loaded into the game"};
    QTest::newRow("classic entry, no reader")
        << ScreenId::Word1 << false << "txtWord"
        << QStringList{"txtTheme=Topic", "txtWord=Phrase to play", "txtTheme=Topic", "txtWord=Phrase to play"};
}

void TestScreenReader::tabReachesEveryButton()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, reader);
    QFETCH(QString, first);
    QFETCH(QStringList, reached);
    setScreenReader(reader);
    ScreenRun run(screen, true, 3);
    run.window()->show();
    QApplication::setActiveWindow(run.window());
    // The classic entry's OK takes the focus once there is a phrase to play.
    if (auto *phrase = qobject_cast<QLineEdit *>(run.control(QStringLiteral("txtWord"))))
        phrase->setText(QStringLiteral("EL SOL"));
    run.control(first)->setFocus();
    QStringList names;
    for (int i = 0; i < reached.size(); ++i) {
        run.key(Qt::Key_Tab);
        QWidget *focus = run.window()->focusWidget();
        QVERIFY(focus);
        names << focus->objectName() + QLatin1Char('=')
                + QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name);
    }
    QCOMPARE(names, reached);
}

void TestScreenReader::topicListSaysTheChoiceAndWhatToDo_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("description");
    QTest::newRow("none yet es") << false << -1 << "Ningún tema elegido. Flechas para elegir un tema, Intro para jugar";
    QTest::newRow("the last one en") << true << 1 << "Chosen: TEMA 1. Arrows to choose a topic, Enter to play";
}

void TestScreenReader::topicListSaysTheChoiceAndWhatToDo()
{
    QFETCH(bool, english);
    QFETCH(int, topic);
    QFETCH(QString, description);
    ScreenRun run(ScreenId::Menu, english, 3);
    run.program.state().gTopicIndex = topic;
    run.program.showScreen(ScreenId::Word2);
    QWidget *list = run.program.screen(ScreenId::Word2)->findChild<QWidget *>(QStringLiteral("lstTopics"));
    QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Description), description);
}

void TestScreenReader::previewWarningIsSaidWhenItAppears()
{
    ScreenRun run(ScreenId::Inventor, true);
    auto *preview = run.window()->findChild<BoardPreviewWindow *>();
    QVERIFY(preview);
    // Its window is said without the title's sign.
    QCOMPARE(QAccessible::queryAccessibleInterface(preview)->text(QAccessible::Name), QStringLiteral("Quorvix, Preview"));
    told().clear();
    for (const char *phrase : {"SOL", "- -", "- - -", "SOL", "-"})
        preview->showPhrase(QString::fromLatin1(phrase));
    // Once when it appears, not again while it stays, again after it went.
    QCOMPARE(said(), (QStringList{"NO LETTER TO GUESS, IT CANNOT BE PLAYED", "NO LETTER TO GUESS, IT CANNOT BE PLAYED"}));
}

namespace {

// What a screen reader may ask of one text interface, and the first answer that could make it
// wait or loop: an offset outside the text, a range that does not hold the offset, a walk by
// boundary that does not move on. Long texts (the help manual) are asked about their first and
// last stretch, where the ends are.
QString textFault(QAccessibleTextInterface *text, const QString &where)
{
    const int count = text->characterCount();
    QList<int> offsets{-2, -1};
    for (int o = 0; o <= count; ++o) {
        if (count <= 200 || o < 60 || o > count - 60)
            offsets << o;
    }
    const QList<QAccessible::TextBoundaryType> boundaries{QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                          QAccessible::SentenceBoundary, QAccessible::ParagraphBoundary,
                                                          QAccessible::LineBoundary};
    const auto fault = [&](const QString &what, int offset, int boundary, int start, int end) {
        return QStringLiteral("%1: %2 at %3, boundary %4, of %5 characters: %6..%7")
            .arg(where, what)
            .arg(offset)
            .arg(boundary)
            .arg(count)
            .arg(start)
            .arg(end);
    };
    for (QAccessible::TextBoundaryType boundary : boundaries) {
        for (int offset : offsets) {
            int start = -9, end = -9;
            const QString at = text->textAtOffset(offset, boundary, &start, &end);
            const int place = offset == -2 ? text->cursorPosition() : offset == -1 ? count : offset;
            if (at.isEmpty() && count > 0 && place < count)
                return fault(QStringLiteral("nothing"), offset, boundary, start, end);
            if (!at.isEmpty() && (start < 0 || start > end || end > count || at != text->text(start, end)))
                return fault(QStringLiteral("a range outside the text"), offset, boundary, start, end);
            if (!at.isEmpty() && place < count && (start > place || end <= place))
                return fault(QStringLiteral("a range without the offset"), offset, boundary, start, end);
        }
        // Forward and back by the boundary, as a reader says a box word by word: each step
        // moves on, and the walk ends within the text.
        int steps = 0;
        for (int offset = 0, start = -9, end = -9;
             steps <= 200 && !text->textAfterOffset(offset, boundary, &start, &end).isEmpty(); offset = end, ++steps) {
            if (start < offset || end <= offset || end > count)
                return fault(QStringLiteral("a step forward that does not move on"), offset, boundary, start, end);
        }
        steps = 0;
        for (int offset = count, start = -9, end = -9;
             steps <= 200 && !text->textBeforeOffset(offset, boundary, &start, &end).isEmpty(); offset = start, ++steps) {
            if (end > offset || start >= offset || start < 0)
                return fault(QStringLiteral("a step back that does not move on"), offset, boundary, start, end);
        }
    }
    return {};
}

// The first answer of the tree under node that could make a reader wait or loop: a child whose
// parent is another object, an index that is not the child's, a child count that is not the
// number of children, the same object twice (a cycle), a text interface's fault.
// What a node is called in a fault: its object's name (a list's rows have no object) and its name.
QString nodeName(QAccessibleInterface *node)
{
    return (node->object() ? node->object()->objectName() : QStringLiteral("row")) + QLatin1Char('(')
           + node->text(QAccessible::Name).left(30) + QLatin1Char(')');
}

// The first answer of the tree under node that could make a reader wait or loop: a child whose
// parent is another node, an index that is not the child's, a child count that is not the
// number of children, the same node twice (a cycle), a text interface's fault. Nodes are the
// interfaces themselves: Qt keeps one per object and one per row of a list, and the AT-SPI
// bridge names each by it.
QString treeFault(QAccessibleInterface *node, const QString &where, QSet<QAccessibleInterface *> &seen)
{
    if (seen.contains(node))
        return where + QStringLiteral(": met twice");
    seen.insert(node);
    const QString name = where + QLatin1Char('/') + nodeName(node);
    if (QAccessibleTextInterface *text = node->textInterface()) {
        const QString fault = textFault(text, name);
        if (!fault.isEmpty())
            return fault;
    }
    const int count = node->childCount();
    if (count < 0 || count > 2000)
        return name + QStringLiteral(": %1 children").arg(count);
    for (int i = 0; i < count; ++i) {
        QAccessibleInterface *child = node->child(i);
        if (!child)
            return name + QStringLiteral(": no child %1 of %2").arg(i).arg(count);
        QAccessibleInterface *parent = child->parent();
        if (parent != node)
            return name + QStringLiteral(": child %1, %2, names %3 as its parent")
                              .arg(i)
                              .arg(nodeName(child), parent ? nodeName(parent) : QStringLiteral("none"));
        if (node->indexOfChild(child) != i)
            return name + QStringLiteral(": child %1, %2, is at index %3").arg(i).arg(nodeName(child)).arg(node->indexOfChild(child));
        const QString fault = treeFault(child, name, seen);
        if (!fault.isEmpty())
            return fault;
    }
    return {};
}

}  // namespace

void TestScreenReader::everyObjectAnswersAReader_data()
{
    QTest::addColumn<ScreenId>("screen");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("step");
    for (bool english : {false, true}) {
        const char *lang = english ? " en" : " es";
        for (ScreenId id : {ScreenId::Start, ScreenId::Menu, ScreenId::Options, ScreenId::Word1, ScreenId::Word2,
                            ScreenId::Inventor, ScreenId::Stats, ScreenId::NetPlay, ScreenId::NetHost})
            QTest::newRow(qPrintable(QStringLiteral("screen %1%2").arg(int(id)).arg(lang))) << id << english << "opened";
        QTest::newRow(qPrintable(QStringLiteral("game playing%1").arg(lang))) << ScreenId::Game << english << "playing";
        QTest::newRow(qPrintable(QStringLiteral("game lost%1").arg(lang))) << ScreenId::Game << english << "lost";
        QTest::newRow(qPrintable(QStringLiteral("classic entry typed%1").arg(lang))) << ScreenId::Word1 << english << "typed";
        QTest::newRow(qPrintable(QStringLiteral("inventor typed%1").arg(lang))) << ScreenId::Inventor << english << "typed";
        QTest::newRow(qPrintable(QStringLiteral("report window%1").arg(lang))) << ScreenId::Menu << english << "report";
        QTest::newRow(qPrintable(QStringLiteral("word-list chooser%1").arg(lang))) << ScreenId::Menu << english << "chooser";
    }
}

// Every object of every window, walked from the application as a screen reader walks it,
// answers in a way that lets a reader finish: parents, indexes and counts agree, and every text
// answers every offset and boundary with a range that holds it and walks that move on.
void TestScreenReader::everyObjectAnswersAReader()
{
    QFETCH(ScreenId, screen);
    QFETCH(bool, english);
    QFETCH(QString, step);
    ScreenRun run(screen, english, 3);
    run.window()->show();
    QApplication::setActiveWindow(run.window());
    if (step == QLatin1String("playing") || step == QLatin1String("lost")) {
        run.program.playPhrase({QStringLiteral("EL GATO NEGRO"), QStringLiteral("ANIMALES"), 0});
        QWidget *game = run.program.screen(ScreenId::Game);
        for (const char *letter : {"E", "X"})
            QTest::sendKeyEvent(QTest::Click, game, Qt::Key_unknown, QString::fromLatin1(letter), Qt::NoModifier);
        if (step == QLatin1String("lost")) {
            for (const char *letter : {"Z", "Q", "W", "J", "V", "K"})
                QTest::sendKeyEvent(QTest::Click, game, Qt::Key_unknown, QString::fromLatin1(letter), Qt::NoModifier);
        }
        QTest::keyClick(game, Qt::Key_F5);
    }
    if (step == QLatin1String("typed")) {
        for (QLineEdit *box : run.window()->findChildren<QLineEdit *>())
            box->setText(QStringLiteral("EL SOL DE LA TARDE"));
    }
    if (step == QLatin1String("report"))
        TextWindow::show(run.window(), QStringLiteral("report"), QStringLiteral("Report"),
                         QStringLiteral("3 topics play now.\nANIMALES: 12 phrases.\n\nCOLORES: 4 phrases.\n"), 0);
    QPointer<FileChooser> chooser;
    if (step == QLatin1String("chooser")) {
        chooser = new FileChooser(run.window(), QStringLiteral("Word lists"), run.folder.path(), {QStringLiteral("*.txt")},
                                  english);
        chooser->show();
    }
    QSet<QAccessibleInterface *> seen;
    const QString fault = treeFault(QAccessible::queryAccessibleInterface(qApp), QStringLiteral("app"), seen);
    // Qt 6.4's own side of a text window (QPlainTextEdit) answers the character before offset 0
    // with the character at 0, so a walk back by character never ends there. Left to Qt: a
    // reader walks a report forward, by line, and that walk ends.
    if (step == QLatin1String("report"))
        QEXPECT_FAIL("", "Qt 6.4's text window: the character before offset 0 is the one at 0", Continue);
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(run.window());
    QVERIFY(seen.contains(window));
    if (chooser)
        QVERIFY(seen.contains(QAccessible::queryAccessibleInterface(chooser->list())));
    // The game's announcements were walked too: the window's last node, a notification that
    // holds the last message.
    if (step == QLatin1String("playing") || step == QLatin1String("lost")) {
        QAccessibleInterface *announcer = window->child(window->childCount() - 1);
        QCOMPARE(announcer->role(), QAccessible::Notification);
        QVERIFY(!announcer->text(QAccessible::Name).isEmpty());
    }
}

QTEST_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"

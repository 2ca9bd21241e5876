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
    QPointer<QObject> object;
    QAccessible::Event type;
    QString name, description;
};

QList<Told> &told()
{
    static QList<Told> events;
    return events;
}

void record(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    told().append({event->object(), event->type(), iface ? iface->text(QAccessible::Name) : QString(),
                   iface ? iface->text(QAccessible::Description) : QString()});
}

QAccessibleInterface *accessible(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The messages the window's notification was shown with, in order.
QStringList said()
{
    QStringList messages;
    for (const Told &t : told()) {
        if (t.type == QAccessible::ObjectShow && t.object && t.object->objectName() == QLatin1String("qxAnnouncer"))
            messages << t.name;
    }
    return messages;
}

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
        QAccessible::installUpdateHandler(record);
    }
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
    void tabMovesTheFocusAndSpacePresses();
    void blinkingStatusSaysNothingNew();
};

void TestGameAccessibility::blinkingStatusSaysNothingNew()
{
    PlayTable t(1, true);
    t.start(QStringLiteral("SOL"));
    QCOMPARE(accessible(gameControls(t.g).lblStatus)->text(QAccessible::Name), QStringLiteral("PLAYING"));
    told().clear();
    for (int tick = 0; tick < 4; ++tick)
        t.g.tmrState_Timer();
    QVERIFY(namesTold(gameControls(t.g).lblStatus).isEmpty());
    QCOMPARE(accessible(gameControls(t.g).lblStatus)->text(QAccessible::Name), QStringLiteral("PLAYING"));
    t.type(QStringLiteral("xyzwqk"));
    QCOMPARE(namesTold(gameControls(t.g).lblStatus), QStringList{"DEAD!"});
}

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
    QTest::newRow("sound es") << false << "lblWave(1)" << button << "Sonidos desactivados";
    QTest::newRow("sound en") << true << "lblWave(1)" << button << "Sounds off";
    QTest::newRow("lookup es") << false << "lblFinder(1)" << button << "¿QUÉ ES ESO?";
    QTest::newRow("lookup en") << true << "lblFinder(1)" << button << "WHAT IS THAT?";
    QTest::newRow("strikes es") << false << "lblStrike(0)" << text << "letras falladas: ninguna";
    QTest::newRow("strikes en") << true << "lblStrike(0)" << text << "wrong letters: none";
    QTest::newRow("status es") << false << "lblStatus" << text << "NUEVA PARTIDA";
    QTest::newRow("status en") << true << "lblStatus" << text << "NEW GAME";
    QTest::newRow("score") << true << "lblScore" << text << "SCORE/ 1000";
    QTest::newRow("topic") << false << "lblTopic" << text << "(TEMA)";
    QTest::newRow("board es") << false << "frmeMagic" << text << "sin frase";
    QTest::newRow("board en") << true << "frmeMagic" << text << "no phrase";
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
    press(gameControls(t.g).lblKey[38]);
    QVERIFY(gameControls(t.g).frmeNumbers->isVisible());
    press(gameControls(t.g).lblKey[39]);
    QVERIFY(!gameControls(t.g).frmeNumbers->isVisible());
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
    QVERIFY(!accessible(gameControls(t.g).lblKey[20])->state().invisible);
    t.type(QStringLiteral("s"));
    QVERIFY(accessible(gameControls(t.g).lblKey[20])->state().invisible);
    // A used key cannot be pressed again through the screen reader, as a hidden key cannot be clicked.
    told().clear();
    accessible(gameControls(t.g).lblKey[20])->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QVERIFY(said().isEmpty());
}

void TestGameAccessibility::decorationStaysOutOfTheTree()
{
    PlayTable t;
    t.g.show();
    t.start(QStringLiteral("SOL"));
    QAccessibleInterface *window = accessible(&t.g);
    QCOMPARE(window->role(), QAccessible::Window);
    int keys = 0;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            QVERIFY(child);
            QCOMPARE(child->parent()->object(), node->object());
            QCOMPARE(node->indexOfChild(child), i);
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
    QCOMPARE(keys, 40);
    // The board is one text: its slots, underlines and counter are in its name, not its children.
    QCOMPARE(accessible(gameControls(t.g).frmeMagic)->childCount(), 0);
}

void TestGameAccessibility::boardIsReadAsAPlayerWouldSayIt_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");
    QTest::newRow("es before") << false << ""
                               << "oculta, oculta, oculta, espacio, oculta, oculta, oculta, oculta; 0 de 7";
    QTest::newRow("es after") << false << "l" << "oculta, oculta, L, espacio, L, oculta, oculta, oculta; 2 de 7";
    QTest::newRow("en after") << true << "lo" << "hidden, O, L, space, L, hidden, hidden, hidden; 3 of 7";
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
    if (!typed.isEmpty())
        QCOMPARE(namesTold(gameControls(t.g).frmeMagic).value(namesTold(gameControls(t.g).frmeMagic).size() - 1), name);
}

void TestGameAccessibility::aMarkShownFromTheStartIsReadAsItself()
{
    PlayTable t(1, false);
    t.start(QStringLiteral("O-K"));
    QCOMPARE(accessible(gameControls(t.g).frmeMagic)->text(QAccessible::Name), QStringLiteral("oculta, -, oculta; 0 de 2"));
}

void TestGameAccessibility::revealStrikeAndEndAreSaid_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("strikes");
    QTest::newRow("reveal es") << false << "s" << QStringList{"Acierto, S: S, oculta, oculta; 1 de 3"}
                               << "letras falladas: ninguna";
    QTest::newRow("strike es") << false << "x" << QStringList{"No hay X. Error 1 de 6"} << "letras falladas: X";
    QTest::newRow("repeat en") << true << "xsx" << QStringList{"No X. Strike 1 of 6", "Found S: S, hidden, hidden; 1 of 3",
                                                               "You tried X before"}
                               << "wrong letters: X";
    QTest::newRow("victory en") << true << "sol"
                                << QStringList{"Found S: S, hidden, hidden; 1 of 3", "Found O: S, O, hidden; 2 of 3",
                                               "VICTORY! The phrase was: SOL. +840 points"}
                                << "wrong letters: none";
    QTest::newRow("death es") << false << "abcdef"
                              << QStringList{"No hay A. Error 1 de 6", "No hay B. Error 2 de 6", "No hay C. Error 3 de 6",
                                             "No hay D. Error 4 de 6", "No hay E. Error 5 de 6",
                                             "¡MUERTO! La frase era: SOL. -1000 puntos"}
                              << "letras falladas: A, B, C, D, E, F";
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
    QCOMPARE(accessible(gameControls(t.g).lblStrike[0])->text(QAccessible::Name), strikes);
    if (strikes.contains(u':') && !strikes.endsWith(QLatin1String("none")) && !strikes.endsWith(QLatin1String("ninguna")))
        QCOMPARE(namesTold(gameControls(t.g).lblStrike[0]).last(), strikes);
}

void TestGameAccessibility::saidWhicheverControlHasTheFocus()
{
    PlayTable t(1, true);
    t.g.show();
    t.start(QStringLiteral("SOL"));
    gameControls(t.g).lblKey[5]->setFocus();  // E
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[5]);
    told().clear();
    t.type(QStringLiteral("o"));
    QCOMPARE(said(), QStringList{"Found O: hidden, O, hidden; 1 of 3"});
    // The focused key reads as before.
    QCOMPARE(accessible(gameControls(t.g).lblKey[5])->text(QAccessible::Name), QStringLiteral("E"));
    QVERIFY(accessible(gameControls(t.g).lblKey[5])->text(QAccessible::Description).isEmpty());
}

void TestGameAccessibility::clockSaysItsLastSeconds()
{
    PlayTable t(1, true);
    t.s().gAgainstClock = true;
    t.start(QStringLiteral("SOL"));
    t.g.fClockMin = 0;
    t.g.fClockSec = 12;
    told().clear();
    for (int second = 1; second <= 12; ++second) {
        t.platform().time = QTime(12, 0, 0).addSecs(second);
        t.g.tmrTime_Timer();
    }
    QStringList expected;
    for (int left = 10; left >= 2; --left)
        expected << QStringLiteral("%1 seconds left").arg(left);
    expected << QStringLiteral("1 second left") << QStringLiteral("DEAD! The phrase was: SOL. -1000 points");
    QCOMPARE(said(), expected);
}

void TestGameAccessibility::tabMovesTheFocusAndSpacePresses()
{
    PlayTable t;
    t.g.show();
    QApplication::setActiveWindow(&t.g);
    t.start(QStringLiteral("SOL"));
    gameControls(t.g).lblKey[1]->setFocus();
    // Until the player uses Tab, Space is no key of the game and the focus shows no mark.
    const QImage unmarked = gameControls(t.g).lblKey[1]->grab().toImage();
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[1], Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    QCOMPARE(t.strikes(), QStringLiteral("______"));
    gameControls(t.g).lblKey[4]->setFocus();
    QCOMPARE(gameControls(t.g).lblKey[1]->grab().toImage(), unmarked);
    gameControls(t.g).lblKey[1]->setFocus();
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[1], Qt::Key_Tab, QString(QChar(u'\t')), Qt::NoModifier);
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[2]);
    QTest::sendKeyEvent(QTest::Click, gameControls(t.g).lblKey[2], Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    QCOMPARE(t.strikes(), QStringLiteral("B_____"));
    // The used key hides, and the focus goes on to the next one.
    QCOMPARE(t.g.focusWidget(), gameControls(t.g).lblKey[3]);
    // The focused key paints its mark, which the same key without the focus has not.
    const QImage marked = gameControls(t.g).lblKey[3]->grab().toImage();
    gameControls(t.g).lblKey[4]->setFocus();
    const QImage plain = gameControls(t.g).lblKey[3]->grab().toImage();
    QVERIFY(marked != plain);
}

QTEST_MAIN(TestGameAccessibility)
#include "tst_game_accessibility.moc"

/*
 * Starts whole programs in a test folder, presses L at the main menu, and checks what the language
 * change does to the marker file, the topics, the open windows and the run's state. A data-driven
 * test switches there and back with the statistics open, and another opens one further screen per
 * row after a switch. The last two tests cover a marker that cannot be written and one that cannot
 * be removed. Each test works on its own StartedProgram, and anything that decides the starting
 * language is put in the folder before openMenu().
 */
#include "core/language_switch.h"
#include "core/topics.h"
#include "support/started_program.h"
#include "ui/controls.h"

#include <QAction>
#include <QFileInfo>
#include <QListWidget>
#include <QtTest>

using namespace qx;

namespace {

// Finds a Label by its object name anywhere below the screen. A null screen or a missing label
// gives text such as "(no lblWelcome)", so a comparison fails with the control's name instead of
// crashing.
QString caption(const QWidget *screen, const QString &control)
{
    const auto *label = screen ? screen->findChild<Label *>(control) : nullptr;
    return label ? label->caption() : QStringLiteral("(no %1)").arg(control);
}

// The main menu's L, typed at the menu.
void pressL(StartedProgram &p)
{
    QTest::keyClick(p.program.screen(ScreenId::Menu), Qt::Key_L);
    // No event loop runs between the test's steps, so deferred deletions are delivered here. A
    // screen pointer fetched before this call may dangle afterwards; fetch it again through
    // program.screen().
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

// The language switched from the main menu while the game runs: the marker file, the topics of
// the language, the open screens and every screen opened afterwards in it, the score and the
// settings as they were.
class TestLanguageSwitch : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Qt Test calls this after each data row too, so windows waiting for deletion don't pile up
    // into the next row.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Qt Test pairs a test with its table by name: the slot ending in _data must keep the test's
    // exact name, or QFETCH finds no columns.
    void switchesAtOnce_data();
    void switchesAtOnce();
    void everyScreenOpensInTheNewLanguage_data();
    void everyScreenOpensInTheNewLanguage();
    void aReadOnlyFolderSwitchesThisRunAndSaysSo();
    void aMarkerFolderThatCannotGoStaysSaid();
};

void TestLanguageSwitch::switchesAtOnce_data()
{
    QTest::addColumn<bool>("english");  // before the switch
    QTest::newRow("Spanish to English") << false;
    QTest::newRow("English to Spanish") << true;
}

void TestLanguageSwitch::switchesAtOnce()
{
    QFETCH(bool, english);
    StartedProgram p;
    // The marker counts by its presence, so an empty file is enough. It has to exist before
    // openMenu() for the run to start in English.
    if (english)
        p.folder.write(kEnglishMarker, "");
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    // These values are set in memory after start-up, and the settings file is then read as it
    // stands. The later comparisons thus show that the switch neither resets the run's values nor
    // rewrites the file.
    p.s().gScore = p.s().gScoreSaved = 730;
    p.s().gHardScore = true;
    const QByteArray settings = p.folder.read(QStringLiteral("QX-Config.ini"));
    // The statistics open over the menu: a screen open during the switch.
    p.program.showScreen(ScreenId::Stats);
    QVERIFY(p.program.isOpen(ScreenId::Stats));

    pressL(p);
    // The language expected after the first press: the Spanish row has english false, so now is
    // true, the marker must exist and the menu must say START.
    const bool now = !english;
    QCOMPARE(p.s().gEnglish, now);
    QCOMPARE(QFileInfo::exists(p.folder.file(kEnglishMarker)), now);
    QCOMPARE(p.platform.languages.last(), now);
    // Both windows made again, in the other language.
    QWidget *remade = p.program.screen(ScreenId::Menu);
    QVERIFY(remade && remade != menu && remade->isVisible());
    QCOMPARE(remade->windowTitle(), now ? QStringLiteral("Quorvix | Start") : QStringLiteral("Quorvix | Inicio"));
    QCOMPARE(caption(remade, "lblWelcome"), now ? QStringLiteral("START") : QStringLiteral("INICIO"));
    QCOMPARE(caption(remade, "lblOption(0)"), now ? QStringLiteral("&ARCADE MODE") : QStringLiteral("MODO &ARCADE"));
    QCOMPARE(caption(remade, "lblLanguage"), now ? QString::fromUtf8("ESPAÑO&L") : QStringLiteral("ENG&LISH"));
    QWidget *stats = p.program.screen(ScreenId::Stats);
    QVERIFY(stats && stats->isVisible());
    QCOMPARE(stats->windowTitle(), now ? QStringLiteral("Quorvix | Statistics") : QString::fromUtf8("Quorvix | Estadísticas"));
    // The language's own folder, made with its sample, is the store now.
    QCOMPARE(p.s().gTopicCount, Integer(0));
    // gTopicCount is the highest topic index, so the 0 above means one topic. Its entry 0 is the
    // name line, held in capitals.
    QCOMPARE(p.s().gTopics[0][0], demoTopicLines(now).first().toUpper());
    QVERIFY(QFileInfo(p.folder.file(now ? "Topics/DEMO.txt" : "Temas/DEMO.txt")).isFile());
    // Nothing else of the run changed.
    QCOMPARE(p.s().gScore, 730.0);
    QCOMPARE(p.s().gScoreSaved, 730.0);
    QVERIFY(p.s().gHardScore);
    QCOMPARE(p.folder.read(QStringLiteral("QX-Config.ini")), settings);

    // And back again.
    pressL(p);
    QCOMPARE(p.s().gEnglish, english);
    QCOMPARE(QFileInfo::exists(p.folder.file(kEnglishMarker)), english);
    QCOMPARE(caption(p.program.screen(ScreenId::Menu), "lblWelcome"), english ? QStringLiteral("START") : QStringLiteral("INICIO"));
    QCOMPARE(p.s().gTopics[0][0], demoTopicLines(english).first().toUpper());
    QCOMPARE(p.s().gScore, 730.0);
}

void TestLanguageSwitch::everyScreenOpensInTheNewLanguage_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<QString>("control");  // "" for the window's title
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    QTest::newRow("settings") << int(ScreenId::Options) << "" << "Quorvix | Ajustes" << "Quorvix | Setting";
    QTest::newRow("inventor") << int(ScreenId::Inventor) << "lblLabel(1)" << "NOMBRE DEL TEMA" << "TOPIC NAME";
    QTest::newRow("classic entry") << int(ScreenId::Word1) << "" << "Escriba su frase y tema:" << "Write your phrase and topic:";
    QTest::newRow("topic selection") << int(ScreenId::Word2) << "" << "Seleccione un tema:" << "Select a topic:";
    QTest::newRow("network play") << int(ScreenId::NetPlay) << "" << "Quorvix | Jugar en red" << "Quorvix | Network play";
    QTest::newRow("game") << int(ScreenId::Game) << "lblStatus" << "NUEVA PARTIDA" << "NEW GAME";
}

void TestLanguageSwitch::everyScreenOpensInTheNewLanguage()
{
    QFETCH(int, screen);
    QFETCH(QString, control);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    // Each row runs in both directions, with a fresh program and folder each time. Starting in
    // English, the screen must show the Spanish text.
    for (const bool startEnglish : {false, true}) {
        StartedProgram p;
        if (startEnglish)
            p.folder.write(kEnglishMarker, "");
        QVERIFY(p.openMenu());
        pressL(p);
        const ScreenId id = ScreenId(screen);
        // In play the topic screen is reached from the game screen, so that one is opened first.
        if (id == ScreenId::Word2)
            p.program.showScreen(ScreenId::Game);
        p.program.showScreen(id);
        QWidget *shown = p.program.screen(id);
        QVERIFY(shown);
        const QString expected = startEnglish ? spanish : english;
        QCOMPARE(control.isEmpty() ? shown->windowTitle() : caption(shown, control), expected);
        if (id == ScreenId::Word2) {
            // The topic list is the new language's.
            const auto *list = shown->findChild<QListWidget *>(QStringLiteral("lstTopics"));
            QVERIFY(list && list->count() == 1);
            QCOMPARE(list->item(0)->text().trimmed(), startEnglish ? QStringLiteral("FRASES DE MUESTRA") : QStringLiteral("SAMPLE PHRASES"));
        }
        if (id == ScreenId::Game) {
            // The menu entry is a QAction, not a Label, so caption() cannot find it. The tab in
            // its text sets off the key shown beside it.
            const auto *back = shown->findChild<QAction *>(QStringLiteral("mBack"));
            QVERIFY(back);
            QCOMPARE(back->text(), startEnglish ? QStringLiteral("Volver a Inicio\tF2") : QStringLiteral("Back to Start\tF2"));
        }
    }
}

void TestLanguageSwitch::aReadOnlyFolderSwitchesThisRunAndSaysSo()
{
    StartedProgram p;
    QVERIFY(p.openMenu());
    // Every save fails, as in a folder the game cannot write (root writes into a read-only one).
    p.platform.writeFault = WriteFault::Open;
    pressL(p);
    // The run changes language even though its marker could not be saved. The single message is
    // already in the new language and warns about the next start.
    QVERIFY(p.s().gEnglish);
    QVERIFY(!QFileInfo::exists(p.folder.file(kEnglishMarker)));
    QCOMPARE(caption(p.program.screen(ScreenId::Menu), "lblWelcome"), QStringLiteral("START"));
    QCOMPARE(p.platform.messageTexts().size(), 1);
    QVERIFY(p.platform.messageTexts().first().contains(QStringLiteral("it will start in Spanish again")));
}

void TestLanguageSwitch::aMarkerFolderThatCannotGoStaysSaid()
{
    StartedProgram p;
    // A folder named English.txt makes the game English, and one with a file in it cannot go.
    p.folder.write(QStringLiteral("English.txt/keep"), "x");
    QVERIFY(p.openMenu());
    QVERIFY(p.s().gEnglish);
    pressL(p);
    // The non-empty folder stays in place, so this run turns Spanish while the next start would be
    // English again, which the message must say.
    QVERIFY(!p.s().gEnglish);
    QCOMPARE(caption(p.program.screen(ScreenId::Menu), "lblWelcome"), QStringLiteral("INICIO"));
    QCOMPARE(p.platform.messageTexts().size(), 1);
    QVERIFY(p.platform.messageTexts().first().contains(QString::fromUtf8("volverá a empezar en inglés")));
}

// The moc include below supplies the meta-object code of a Q_OBJECT class defined in a .cpp file;
// without it the test does not link.
QTEST_MAIN(TestLanguageSwitch)
#include "tst_language_switch.moc"

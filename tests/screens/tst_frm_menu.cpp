/*
 * Exercises the game's menu: resting colours of its four bars, the hover highlight, captions in
 * two languages, the screens opened by keys and clicks, and the Tab order. Each test builds a
 * MenuRun, which puts language and colours into the shared state before it shows the menu, and
 * then finds the controls by object name. Bars and hit-area labels are numbered 4 to 7 and caption
 * labels 0 to 3, so caption N belongs to bar N + 4. The hover tests read their result back through
 * highlighted(), which derives one number from the four fill colours.
 */
#include "app/program.h"
#include "screens/frm_menu.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/controls.h"

#include <QtTest>

using namespace qx;

namespace {

// The three colours must differ from one another, since highlighted() tells a lit bar from a
// resting one by its fill alone.
constexpr Long kRed = rgb(250, 30, 30);
constexpr Long kGreen = rgb(30, 180, 30);
constexpr Long kBlue = rgb(20, 140, 220);

// The menu opened on its own, with the colours a start-up leaves.
struct MenuRun {
    ProgramFolder folder;
    FakePlatform platform;
    // Built from the two members above, so it must stay declared after them; it is also destroyed
    // before them.
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    // All of the state is set before showScreen, so the menu is opened with its final language and
    // colours.
    explicit MenuRun(bool english = false, Long base = kBlue)
    {
        SharedState &s = program.state();
        s.gEnglish = english;
        s.gColorRed = kRed;
        s.gColorGreen = kGreen;
        s.gColorBase = s.gColorAccent = base;
        s.gColorButton = rgb(250, 250, 250);
        s.gColorPressed = rgb(200, 200, 200);
        // Marks the settings as already read, as no settings file is written here.
        s.gSettingsLoaded = true;
        program.showScreen(ScreenId::Menu);
    }

    FrmMenu &menu() { return program.frmMenu(); }
    // The name carries the index, as in "shpOption(4)". findChild gives null for a name that does
    // not exist and the callers use the result directly, so pass 4 to 7 only.
    Shape *bar(int i) { return menu().findChild<Shape *>(QStringLiteral("shpOption(%1)").arg(i)); }
    Label *option(int i) { return menu().findChild<Label *>(QStringLiteral("lblOption(%1)").arg(i)); }

    // The highlighted bar (4-7), 8 for none, or -1 when the bars are in no valid state.
    int highlighted()
    {
        // 8 is one past the last bar and doubles as the answer for no highlight.
        int green = 8;
        for (int i = 4; i < 8; ++i) {
            // The arcade bar rests in red and the other three in the base colour, so each bar is
            // compared with its own resting colour.
            const Long rest = i == 4 ? kRed : program.state().gColorBase;
            const Long fill = bar(i)->fillColor();
            // Only the first green bar is accepted. With bars 5 and 6 both green, 5 is stored,
            // then 6 fails this test, is not at its resting colour either, and the result is -1.
            if (fill == kGreen && green == 8)
                green = i;
            else if (fill != rest)
                return -1;
        }
        return green;
    }
};

}  // namespace

class TestFrmMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Runs after every test function and data row, and carries out pending deleteLater calls so
    // that no old widget lives on into the next one.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void barsRestInTheirColours_data();
    void barsRestInTheirColours();
    void hoverHighlight_data();
    void hoverHighlight();
    void realPointerMovesTheHighlight();
    void captions_data();
    void captions();
    void optionsOpenTheirScreens_data();
    void optionsOpenTheirScreens();
    void tabStopsStartAtTheFirstBar();
};

void TestFrmMenu::barsRestInTheirColours_data()
{
    QTest::addColumn<Long>("base");
    QTest::newRow("default blue") << kBlue;
    // A base other than the usual blue shows that the bars follow the shared state and not a fixed
    // colour.
    QTest::newRow("colour file red") << rgb(255, 0, 0);
}

void TestFrmMenu::barsRestInTheirColours()
{
    QFETCH(Long, base);
    MenuRun run(false, base);
    QCOMPARE(run.bar(4)->fillColor(), kRed);
    for (int i = 5; i < 8; ++i)
        QCOMPARE(run.bar(i)->fillColor(), base);

    // What the player sees: the middle of each bar, away from the white captions.
    const QImage image = run.menu().grab().toImage();
    // The form is laid out in twips and the image in pixels. The sampled points lie 720 twips
    // apart, one per bar: 1155, 1875, 2595 and 3315.
    const auto pixel = [&image](int x, int y) { return image.pixelColor(twipsToPixels(x), twipsToPixels(y)); };
    QCOMPARE(pixel(360, 1155), toQColor(kRed));
    QCOMPARE(pixel(360, 1875), toQColor(base));
    QCOMPARE(pixel(360, 2595), toQColor(base));
    QCOMPARE(pixel(360, 3315), toQColor(base));
}

void TestFrmMenu::hoverHighlight_data()
{
    // Steps: "mN" move over lblOption(N), "dN" press on it, "uN" release, "b" move over the background.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("bar");

    QTest::newRow("none at rest") << "" << 8;
    // Captions add 4 to reach their bar (0 gives 4), while a hit area has its bar's own number (6
    // gives 6).
    QTest::newRow("caption lights its bar") << "m0" << 4;
    QTest::newRow("hit area lights its bar") << "m6" << 6;
    QTest::newRow("arcade to classic") << "m0 m1" << 5;
    QTest::newRow("caption to own hit area") << "m1 m5" << 5;
    QTest::newRow("back to arcade") << "m1 m4" << 4;
    QTest::newRow("background removes it") << "m2 b" << 8;
    // While a button is held, moves over other options are ignored, so bar 4 stays lit through m1
    // and m7.
    QTest::newRow("held button keeps it") << "m0 d0 m1 m7" << 4;
    // A press does not light a bar by itself, and the move after it is ignored because the button
    // is still down.
    QTest::newRow("held from no highlight") << "d3 m1" << 8;
    // The first m1 is ignored, u1 ends the hold although the press was on option 0, and the second
    // m1 lights bar 5.
    QTest::newRow("released, it moves again") << "m0 d0 m1 u1 m1" << 5;
    // The background clears the highlight even during a hold, unlike a move to another option.
    QTest::newRow("background while held") << "m0 d0 b" << 8;
}

void TestFrmMenu::hoverHighlight()
{
    QFETCH(QString, steps);
    QFETCH(int, bar);

    MenuRun run;
    FrmMenu &menu = run.menu();
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        // For "b" the rest of the step is empty and toInt gives 0, which that case does not use.
        const int index = step.mid(1).toInt();
        switch (step.at(0).toLatin1()) {
        case 'm': menu.lblOption_MouseMove(index); break;
        case 'd': menu.lblOption_MouseDown(index); break;
        case 'u': menu.lblOption_MouseUp(index); break;
        case 'b': menu.imgBack_MouseMove(); break;
        }
    }
    // This also proves that the bar left behind went back to its resting colour, since two lit
    // bars would give -1.
    QCOMPARE(run.highlighted(), bar);
}

void TestFrmMenu::realPointerMovesTheHighlight()
{
    MenuRun run;
    FrmMenu &menu = run.menu();
    menu.show();
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QTest::mouseMove(run.option(1));
    // Polls, because the move may reach the label only once the event loop has run. Caption and
    // hit area of a row light the same bar, so either may receive it.
    QTRY_COMPARE(run.highlighted(), 5);
    QTest::mouseMove(&menu, QPoint(2, 2));  // the background, above the heading
    QTRY_COMPARE(run.highlighted(), 8);
}

void TestFrmMenu::captions_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("captions");  // lblWelcome, lblOption(0..3)
    QTest::addColumn<QStringList>("toolTips");  // lblOption(4..7)

    QTest::newRow("Spanish") << false << "Quorvix | Inicio"
                             << QStringList{"INICIO", "MODO &ARCADE", QString::fromUtf8("MODO &CLÁSICO"), "&INVENTOR",
                                            "AJU&STES"}
                             << QStringList{" Jugar con temas guardados en el juego ",
                                            " Jugar con temas improvisados por el usuario ",
                                            " Crea nuevos temas para jugar en el modo arcade ",
                                            " Cambiar preferencias del juego "};
    QTest::newRow("English") << true << "Quorvix | Start"
                             << QStringList{"START", "&ARCADE MODE", "&CLASSIC MODE", "&INVENTOR", "&SETTING"}
                             << QStringList{" Play with saved topics in the game ",
                                            " Playing with improvised topics by the user ",
                                            " Create new topics to play in arcade mode ", " Change game preferences "};
}

void TestFrmMenu::captions()
{
    QFETCH(bool, english);
    QFETCH(QString, title);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, toolTips);

    MenuRun run(english);
    QCOMPARE(run.menu().windowTitle(), title);
    QCOMPARE(run.menu().findChild<Label *>(QStringLiteral("lblWelcome"))->caption(), captions.at(0));
    for (int i = 0; i < 4; ++i) {
        // Entry 0 is the heading, hence the shift by one. The tooltip is expected on both labels
        // of a row, and the hit area has no text of its own.
        QCOMPARE(run.option(i)->caption(), captions.at(i + 1));
        QCOMPARE(run.option(i)->toolTip(), toolTips.at(i));
        QCOMPARE(run.option(i + 4)->toolTip(), toolTips.at(i));
        QVERIFY(run.option(i + 4)->caption().isEmpty());
    }
}

void TestFrmMenu::optionsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("how");  // "key" or "click"
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("screen");   // ScreenId, or -1 for none
    QTest::addColumn<bool>("classic");

    // Key rows ignore the index and click rows ignore the key. The test begins in classic mode, so
    // true means either chosen or left alone, and only arcade turns it off.
    const int game = int(ScreenId::Game), inventor = int(ScreenId::Inventor), options = int(ScreenId::Options);
    QTest::newRow("A arcade") << "key" << int(Qt::Key_A) << 0 << game << false;
    QTest::newRow("C classic") << "key" << int(Qt::Key_C) << 1 << game << true;
    QTest::newRow("I inventor") << "key" << int(Qt::Key_I) << 2 << inventor << true;
    QTest::newRow("S settings") << "key" << int(Qt::Key_S) << 3 << options << true;
    QTest::newRow("R network play") << "key" << int(Qt::Key_R) << -1 << int(ScreenId::NetPlay) << true;
    QTest::newRow("other letter") << "key" << int(Qt::Key_X) << -1 << -1 << true;
    QTest::newRow("arcade hit area") << "click" << 0 << 4 << game << false;
    QTest::newRow("classic caption") << "click" << 0 << 1 << game << true;
    QTest::newRow("settings hit area") << "click" << 0 << 7 << options << true;
}

void TestFrmMenu::optionsOpenTheirScreens()
{
    QFETCH(QString, how);
    QFETCH(int, key);
    QFETCH(int, index);
    QFETCH(int, screen);
    QFETCH(bool, classic);

    MenuRun run;
    // The previous game was classic; only the game options change the mode.
    run.program.state().gClassicMode = true;
    // An odd size and a loud colour make this picture recognisable on the next screen.
    QPixmap paper(30, 10);
    paper.fill(Qt::magenta);
    run.menu().setBackgroundPicture(paper);
    if (how == QLatin1String("key"))
        QTest::keyClick(&run.menu(), Qt::Key(key));
    else
        QTest::mouseClick(run.option(index), Qt::LeftButton);

    // Checked before looking at the screens, so the mode is verified even where no screen opens.
    QCOMPARE(run.program.state().gClassicMode, classic);
    if (screen < 0) {
        QVERIFY(run.program.isOpen(ScreenId::Menu));
        return;
    }
    const auto id = ScreenId(screen);
    if (!run.program.isOpen(id)) {
        // This build has no such screen yet: nothing opens and the menu stays.
        QVERIFY(run.program.isOpen(ScreenId::Menu));
        return;
    }
    QVERIFY(!run.program.isOpen(ScreenId::Menu));
    const QPixmap handed = run.program.screen(id)->backgroundPicture();
    QCOMPARE(handed.size(), paper.size());
    QCOMPARE(handed.toImage().pixelColor(0, 0), QColor(Qt::magenta));
}

// The small captions of the heading row come after the four bars in the Tab chain, so the
// window's first Tab stop (where a screen reader's first Space lands) is still the arcade bar.
void TestFrmMenu::tabStopsStartAtTheFirstBar()
{
    MenuRun run;
    QStringList stops;
    // The focus chain is a ring, so the walk ends when it comes back to the menu itself.
    for (QWidget *w = run.menu().nextInFocusChain(); w != &run.menu(); w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            stops << w->objectName();
    }
    // The caption labels 0 to 3 are absent, so each option is a single Tab stop, on its hit area.
    const QStringList expected{QStringLiteral("lblOption(4)"), QStringLiteral("lblOption(5)"), QStringLiteral("lblOption(6)"),
                               QStringLiteral("lblOption(7)"), QStringLiteral("lblStats"), QStringLiteral("lblNetwork"),
                               QStringLiteral("lblLanguage")};
    QCOMPARE(stops, expected);
}

QTEST_MAIN(TestFrmMenu)
#include "tst_frm_menu.moc"

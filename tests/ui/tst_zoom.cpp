#include "core/view_scale.h"
#include "support/started_program.h"
#include "ui/controls.h"
#include "ui/view_scale.h"

#include <QtTest>

using namespace qx;

namespace {

// The menu's design: 4935 x 3855 twips, 329 x 257 pixels at scale 1. The offscreen screen is
// 800 x 800 and its windows have a 2-pixel frame, so the menu fits up to 242 % (the 200 % step)
// and the game screen up to 101 %.
constexpr int kMenuWidth = 4935, kMenuHeight = 3855;

QSize menuPixelsAt(double scale)
{
    const TwipsMapping mapping{scale, {}};
    return {mapping.length(kMenuWidth), mapping.length(kMenuHeight)};
}

Control *control(QWidget *screen, const char *name)
{
    return screen->findChild<Control *>(QLatin1String(name));
}

QRect pixelsOf(const Control *c, const TwipsMapping &mapping)
{
    return mapping.rect(c->left(), c->top(), c->twipsWidth(), c->twipsHeight());
}

void zoomKey(QWidget *screen, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QTest::keyClick(screen, key, modifiers);
}

}  // namespace

// The one zoom of the game's screens: the keys, its steps and limits, a resize by hand or a
// maximise, the remembered file, and the mouse at a scale other than 1.
class TestZoom : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void keysStepTheScale_data();
    void keysStepTheScale();
    void theZoomIsRememberedAndShared();
    void aResizeTakesTheLargestStepThatFits();
    void maximisingDoesNotChangeTheRememberedZoom();
    void theMouseFollowsTheScaledControls();
    void theGameScreensOwnHitTestsFollow();
};

void TestZoom::keysStepTheScale_data()
{
    QTest::addColumn<QList<int>>("keys");  // +1 Ctrl++, -1 Ctrl+-, 0 Ctrl+0, 2 Ctrl+=, 3 keypad +
    QTest::addColumn<int>("percent");

    QTest::newRow("Ctrl++") << QList<int>{1} << 110;
    QTest::newRow("Ctrl+= as on keyboards without a + key") << QList<int>{2} << 110;
    QTest::newRow("keypad +") << QList<int>{3} << 110;
    QTest::newRow("three steps up") << QList<int>{1, 1, 1} << 150;
    QTest::newRow("Ctrl+-") << QList<int>{-1} << 90;
    QTest::newRow("down to the smallest step and no further")
        << QList<int>{-1, -1, -1, -1, -1, -1, -1} << 50;
    // 250 % would be 823 pixels wide on an 800-pixel screen.
    QTest::newRow("up to the largest step that fits") << QList<int>{1, 1, 1, 1, 1, 1, 1, 1, 1} << 200;
    QTest::newRow("Ctrl+0 back to 100 %") << QList<int>{1, 1, 0} << 100;
}

void TestZoom::keysStepTheScale()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, percent);

    StartedProgram p;
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    QCOMPARE(menu->size(), menuPixelsAt(1.0));
    for (const int key : keys) {
        switch (key) {
        case 1: zoomKey(menu, Qt::Key_Plus); break;
        case 2: zoomKey(menu, Qt::Key_Equal); break;
        case 3: zoomKey(menu, Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier); break;
        case -1: zoomKey(menu, Qt::Key_Minus); break;
        default: zoomKey(menu, Qt::Key_0); break;
        }
    }
    const double scale = percent / 100.0;
    QCOMPARE(viewScaleOf(menu), scale);
    QTRY_COMPARE(menu->size(), menuPixelsAt(scale));
    // The whole window follows: a bar's pixels, a caption's font, and the window stays on
    // its screen.
    const TwipsMapping mapping{scale, {}};
    Control *bar = control(menu, "shpOption(5)");
    QCOMPARE(bar->geometry(), pixelsOf(bar, mapping));
    QVERIFY(qAbs(bar->width() - bar->twipsWidth() * scale / 15) <= 1);
    const int designPixels = screenFont(kRoundedFamily, 20.25).pixelSize();
    QCOMPARE(control(menu, "lblOption(1)")->font().pixelSize(), int(std::lround(designPixels * scale)));
    QVERIFY(menu->screen()->availableGeometry().contains(menu->geometry()));
    QCOMPARE(readViewScale(p.folder.file(kViewScaleFile)), percent);
}

void TestZoom::theZoomIsRememberedAndShared()
{
    ProgramFolder folder;
    folder.write(kViewScaleFile, "150\r\n");
    {
        FakePlatform platform;
        platform.installedFonts << kRoundedFamily;
        Program program(platform, folder.path(), QStringLiteral("quorvix"), {});
        program.start();
        // The start-up screen opens at the remembered scale, and the menu after it.
        QCOMPARE(viewScaleOf(program.screen(ScreenId::Start)), 1.5);
        QVERIFY(StartedProgram::skipToMenu(program));
        QWidget *menu = program.screen(ScreenId::Menu);
        QCOMPARE(menu->size(), menuPixelsAt(1.5));
        zoomKey(menu, Qt::Key_Minus);
        QCOMPARE(viewScaleOf(menu), 1.25);
        // The game screen takes the zoom where it fits: 101 % of its design on this screen.
        StartedProgram::type(menu, Qt::Key_A);
        QWidget *game = program.screen(ScreenId::Game);
        QVERIFY(game);
        QCOMPARE(WindowView::of(game)->zoom(), 1.25);
        // The frame fits the screen's available area tightly: one side or the other touches.
        const QRect area = game->screen()->availableGeometry(), frame = game->frameGeometry();
        QVERIFY(viewScaleOf(game) < 1.25);
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1x%2").arg(frame.width()).arg(frame.height())));
        QVERIFY(frame.width() >= area.width() - 2 || frame.height() >= area.height() - 2);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QCOMPARE(folder.read(kViewScaleFile), QByteArray("125\r\n"));
    // The settings file is untouched by the zoom: still its eleven lines.
    QCOMPARE(folder.read(QStringLiteral("QX-Config.ini")).count("\r\n"), 11);
}

void TestZoom::aResizeTakesTheLargestStepThatFits()
{
    StartedProgram p;
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    menu->resize(700, 500);  // 212 % wide, 194 % high: the 175 % step, centred
    QTRY_COMPARE(viewScaleOf(menu), 1.75);
    const WindowView *view = WindowView::of(menu);
    const QSize content = menuPixelsAt(1.75);
    QCOMPARE(view->origin(), QPoint((700 - content.width()) / 2, (500 - content.height()) / 2));
    const TwipsMapping mapping{1.75, view->origin()};
    Control *bar = control(menu, "shpOption(5)");
    QCOMPARE(bar->geometry(), pixelsOf(bar, mapping));
    QCOMPARE(readViewScale(p.folder.file(kViewScaleFile)), 175);

    // The left margin continues the background: the picture mirrored across the design's edge.
    const QImage image = menu->grab().toImage();
    const int edge = view->origin().x(), y = view->origin().y() + 20;
    QVERIFY(edge > 10);
    // (Two scalings of the same picture: a unit of difference is allowed.)
    const auto near = [](QColor a, QColor b) {
        return qAbs(a.red() - b.red()) <= 2 && qAbs(a.green() - b.green()) <= 2 && qAbs(a.blue() - b.blue()) <= 2;
    };
    const QColor window = menu->palette().color(QPalette::Window);
    bool pictured = false;
    for (int k = 0; k < 40; ++k) {
        const QColor margin = image.pixelColor(edge - 1 - k, y), content = image.pixelColor(edge + k, y);
        QVERIFY2(near(margin, content), qPrintable(margin.name() + " " + content.name()));
        pictured = pictured || margin != window;
    }
    QVERIFY(pictured);  // not the window's plain colour
}

void TestZoom::maximisingDoesNotChangeTheRememberedZoom()
{
    StartedProgram p;
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    zoomKey(menu, Qt::Key_Plus);
    QCOMPARE(viewScaleOf(menu), 1.1);
    menu->showMaximized();
    // 796 x 796 holds 242 %: the 200 % step.
    QTRY_COMPARE(viewScaleOf(menu), 2.0);
    QCOMPARE(readViewScale(p.folder.file(kViewScaleFile)), 110);
    menu->showNormal();
    QTRY_COMPARE(viewScaleOf(menu), 1.1);
    QTRY_COMPARE(menu->size(), menuPixelsAt(1.1));
}

void TestZoom::theMouseFollowsTheScaledControls()
{
    StartedProgram p;
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    for (int step = 0; step < 5; ++step)
        zoomKey(menu, Qt::Key_Plus);
    QCOMPARE(viewScaleOf(menu), 2.0);

    // Positions come back in the control's own twips.
    Control *label = control(menu, "lblOption(6)");
    QSignalSpy down(label, &Control::mouseDown);
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(100, 30));
    QCOMPARE(down.size(), 1);
    QCOMPARE(down[0][1].toInt(), 100 * 15 / 2);
    QCOMPARE(down[0][2].toInt(), 30 * 15 / 2);
    // Released off the bar: no click. In the control's twips the release lies left of it.
    QSignalSpy up(label, &Control::mouseUp);
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(-4, 30));
    QCOMPARE(up.size(), 1);
    QCOMPARE(up[0][1].toInt(), -4 * 15 / 2);
    QVERIFY(p.program.isOpen(ScreenId::Menu));
    QCOMPARE(label->twipsToLocal(750, 225), QPoint(100, 30));

    // Hover colours the bar under the mouse, and a click on the scaled bar opens its screen.
    QTest::mouseMove(control(menu, "lblOption(7)"));
    QCOMPARE(static_cast<Shape *>(control(menu, "shpOption(7)"))->fillColor(), p.s().gColorGreen);
    // A click far inside the doubled bar, beyond its size at scale 1, opens its screen.
    QTest::mouseClick(control(menu, "lblOption(4)"), Qt::LeftButton, Qt::NoModifier, QPoint(500, 70));
    QVERIFY(p.program.isOpen(ScreenId::Game));
}

void TestZoom::theGameScreensOwnHitTestsFollow()
{
    // The sound button acts when the release lies over it, a test the screen makes on the
    // twips the mouse reports; at 50 % a release near its right edge must still count.
    StartedProgram p;
    FrmGame *game = p.openGame();
    QVERIFY(game);
    QVERIFY(QTest::qWaitForWindowActive(game));
    for (int step = 0; step < 5; ++step)
        zoomKey(game, Qt::Key_Minus);
    QCOMPARE(viewScaleOf(game), 0.5);
    Label *wave = gameControls(*game).lblWave[0];
    const bool soundOn = p.s().gSoundOn;
    const QPoint nearRight(wave->width() - 2, wave->height() / 2);
    QTest::mouseClick(wave, Qt::LeftButton, Qt::NoModifier, nearRight);
    QCOMPARE(p.s().gSoundOn, !soundOn);
    // Released beyond its edge: no toggle.
    QTest::mousePress(wave, Qt::LeftButton, Qt::NoModifier, nearRight);
    QTest::mouseRelease(wave, Qt::LeftButton, Qt::NoModifier, QPoint(wave->width() + 3, wave->height() / 2));
    QCOMPARE(p.s().gSoundOn, !soundOn);
}

QTEST_MAIN(TestZoom)
#include "tst_zoom.moc"

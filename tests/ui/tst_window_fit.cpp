#include "core/view_scale.h"
#include "support/started_program.h"
#include "ui/controls.h"
#include "ui/view_scale.h"

#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

// Windows on a screen too small for them: a 1024 x 600 netbook at a scale factor of 1.5, which
// leaves 683 x 400 pixels for a game screen designed at 785 x 433. The offscreen platform is
// given that screen before the application starts (see main below).

namespace {

constexpr int kGameWidth = 11775, kGameHeight = 6495;  // the game screen's design, in twips

bool inside(const QWidget *window)
{
    return window->screen()->availableGeometry().contains(window->frameGeometry());
}

}  // namespace

class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void aWindowThatFitsKeepsItsDesignPixels();
    void theGameScreenOpensScaledToFitInside();
    void zoomNeverTakesAWindowBeyondItsScreen();
    void maximisingAFittedWindowNeverShrinksIt();
    void theInventorAndItsPreviewFitTogether();
};

void TestWindowFit::initTestCase()
{
    installTestMessageFilter();
    const QScreen *screen = QGuiApplication::primaryScreen();
    QCOMPARE(screen->geometry().size(), QSize(683, 400));  // 1024 x 600 at 1.5
}

void TestWindowFit::aWindowThatFitsKeepsItsDesignPixels()
{
    StartedProgram p;
    QWidget *menu = p.openMenu();
    QVERIFY(menu);
    QCOMPARE(viewScaleOf(menu), 1.0);
    QCOMPARE(menu->size(), QSize(twipsToPixels(4935), twipsToPixels(3855)));
    QVERIFY(inside(menu));
}

void TestWindowFit::theGameScreenOpensScaledToFitInside()
{
    StartedProgram p;
    FrmGame *game = p.openGame();
    QVERIFY(game);
    QVERIFY(QTest::qWaitForWindowExposed(game));
    const QRect area = game->screen()->availableGeometry();
    // Too wide at its design size: drawn at the largest scale that fits, frame included.
    const double scale = viewScaleOf(game);
    QVERIFY2(scale < 1.0 && scale > 0.8, qPrintable(QString::number(scale)));
    QVERIFY(inside(game));
    QVERIFY(game->frameGeometry().width() >= area.width() - 2);
    // Centred: the space left above and below is the same, within the frame's 2 pixels (the
    // frame is known only once the window is shown, and the platform places it).
    const int above = game->frameGeometry().top() - area.top();
    const int below = area.bottom() - game->frameGeometry().bottom();
    QVERIFY2(qAbs(above - below) <= 2, qPrintable(QStringLiteral("%1 %2").arg(above).arg(below)));

    // Controls, lines and fonts all in proportion, and every key of both keyboard rows inside.
    const TwipsMapping mapping{scale, {}};
    QCOMPARE(game->size(), QSize(mapping.length(kGameWidth), mapping.length(kGameHeight)));
    for (int k = 1; k <= 40; ++k) {
        const Control *key = gameControls(*game).lblKey[k];
        QVERIFY(game->rect().contains(key->mapTo(game, key->rect().bottomRight())));
    }
    const Label *letter = gameControls(*game).lblKey[1];
    QCOMPARE(letter->geometry().width(),
             mapping.rect(letter->left(), letter->top(), letter->twipsWidth(), letter->twipsHeight()).width());
    const double fontRatio = double(letter->font().pixelSize()) / screenFont(kRoundedFamily, 20.25).pixelSize();  // the keys' size
    QVERIFY2(qAbs(fontRatio - scale) < 0.06, qPrintable(QString::number(fontRatio)));
}

void TestWindowFit::zoomNeverTakesAWindowBeyondItsScreen()
{
    ProgramFolder folder;
    folder.write(kViewScaleFile, "300\r\n");
    FakePlatform platform;
    platform.installedFonts << kRoundedFamily;
    Program program(platform, folder.path(), QStringLiteral("quorvix"), {});
    QVERIFY(StartedProgram::startToMenu(program));
    QWidget *menu = program.screen(ScreenId::Menu);
    // 300 % remembered; the menu opens at what this screen holds, inside it.
    QVERIFY(viewScaleOf(menu) < 1.6);
    QVERIFY(inside(menu));
    const double before = viewScaleOf(menu);
    QTest::keyClick(menu, Qt::Key_Plus, Qt::ControlModifier);
    QCOMPARE(viewScaleOf(menu), before);
    QVERIFY(inside(menu));
    QTest::keyClick(menu, Qt::Key_Minus, Qt::ControlModifier);
    QCOMPARE(viewScaleOf(menu), stepBelow(before) / 100.0);
    QVERIFY(inside(menu));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestWindowFit::maximisingAFittedWindowNeverShrinksIt()
{
    StartedProgram p;
    FrmGame *game = p.openGame();
    QVERIFY(game);
    const double fitted = viewScaleOf(game);  // between the 80 % and 90 % steps
    QVERIFY(fitted > 0.8);
    const int height = game->height();
    game->showMaximized();
    // Taller now (the width was already the screen's): the design keeps its scale as far as
    // the maximised width holds it, not the 80 % step below, and is centred.
    QTRY_VERIFY(game->height() > height);
    const double scale = viewScaleOf(game);
    QCOMPARE(scale, qMin(fitted, fitScale(WindowView::of(game)->designPixels(), game->size())));
    QVERIFY(scale > 0.8);
    QVERIFY(WindowView::of(game)->origin().y() > 0);
    QVERIFY(!QFile::exists(p.folder.file(kViewScaleFile)));  // a maximise is not a new zoom
}

// The inventor's board preview is a window of its own beside it: at every zoom step the two fit
// the screen side by side or one above the other, never one over the other, and they open in
// the same place each time.
void TestWindowFit::theInventorAndItsPreviewFitTogether()
{
    StartedProgram p;
    QVERIFY(p.openMenu());
    // As the menu's I opens it (a key click would reach the menu after it closed).
    const auto open = [&p] {
        p.program.showScreen(ScreenId::Inventor);
        return p.program.screen(ScreenId::Inventor);
    };
    QWidget *inventor = open();
    QVERIFY(inventor);
    QWidget *preview = inventor->findChild<QWidget *>(QStringLiteral("frmBoardPreview"));
    QVERIFY(preview);
    const auto together = [&] {
        const QRect area = inventor->screen()->availableGeometry();
        return preview->isVisible() && area.contains(inventor->frameGeometry()) && area.contains(preview->frameGeometry())
            && !inventor->frameGeometry().intersects(preview->frameGeometry());
    };
    QTRY_VERIFY(together());
    const QRect first = inventor->frameGeometry(), firstPreview = preview->frameGeometry();
    QVERIFY(viewScaleOf(inventor) < 1.0);  // this screen holds the two only drawn smaller

    // Down to the smallest step and up as far as the screen lets the zoom go.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(inventor, Qt::Key_Minus, Qt::ControlModifier);
        QTRY_VERIFY2(together(), qPrintable(QString::number(viewScaleOf(inventor))));
    }
    for (int i = 0; i < 24; ++i) {
        QTest::keyClick(inventor, Qt::Key_Plus, Qt::ControlModifier);
        QTRY_VERIFY2(together(), qPrintable(QString::number(viewScaleOf(inventor))));
    }
    QTest::keyClick(inventor, Qt::Key_0, Qt::ControlModifier);
    QTest::keyClick(inventor, Qt::Key_Escape);
    QTRY_VERIFY(p.program.isOpen(ScreenId::Menu) && !p.program.isOpen(ScreenId::Inventor));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Opened again: the same place.
    inventor = open();
    QVERIFY(inventor);
    preview = inventor->findChild<QWidget *>(QStringLiteral("frmBoardPreview"));
    QVERIFY(preview);
    QTRY_VERIFY(together());
    QTRY_COMPARE(preview->frameGeometry(), firstPreview);
    QCOMPARE(inventor->frameGeometry(), first);
}

// The offscreen platform with one 1024 x 600 screen, and the scale factor of 1.5.
int main(int argc, char *argv[])
{
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 2;
    file.write(R"({"screens": [{"name": "netbook", "x": 0, "y": 0, "width": 1024, "height": 600}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_window_fit.moc"

#include "app/program.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/screen.h"

#include <QtTest>

using namespace qx;

// The program on a fresh folder, left to its own timer as a player would see it, from the
// splash to the menu.
class TestStartToMenu : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Deferred deletions wait for an event loop, so they are flushed here before the next test or
    // data row begins.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    void menuOpensByItself_data();
    void menuOpensByItself();
    void withoutTheFontTheKeyCGoesOn();
};

void TestStartToMenu::menuOpensByItself_data()
{
    QTest::addColumn<QByteArray>("colourFile");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QColor>("lowerBars");
    QTest::addColumn<QString>("title");

    // The number keeps red in its lowest byte, so 255 is pure red. In the next row the last line
    // counts, and its 0 selects the default blue instead of black.
    QTest::newRow("red, Spanish") << QByteArray("255\r\n") << false << QColor(255, 0, 0) << "Quorvix | Inicio";
    QTest::newRow("red then 0, English") << QByteArray("255\r\n0\r\n") << true << QColor(20, 140, 220)
                                         << "Quorvix | Start";
}

void TestStartToMenu::menuOpensByItself()
{
    QFETCH(QByteArray, colourFile);
    QFETCH(bool, english);
    QFETCH(QColor, lowerBars);
    QFETCH(QString, title);

    ProgramFolder folder;
    folder.write(QStringLiteral("Color.txt"), colourFile);
    if (english)
        folder.write(QStringLiteral("English.txt"), QByteArray());
    FakePlatform platform;
    platform.installedFonts << kRoundedFamily;
    Program program(platform, folder.path(), QStringLiteral("quorvix"), {});

    program.start();
    QVERIFY(program.isOpen(ScreenId::Start));
    // The progress line's own ticks, counted rather than timed: a loaded machine takes longer
    // over them, but the menu must wait for every one.
    auto *bar = program.screen(ScreenId::Start)->findChild<QTimer *>(QStringLiteral("tmrBar"));
    QVERIFY(bar);
    QCOMPARE(bar->interval(), 20);
    int ticks = 0;
    connect(bar, &QTimer::timeout, this, [&ticks] { ++ticks; });
    QTRY_VERIFY_WITH_TIMEOUT(program.isOpen(ScreenId::Menu), 5000);
    QCOMPARE(ticks, 34);  // the line filled step by step (33), then the tick that opens the menu
    QVERIFY(!program.isOpen(ScreenId::Start));

    Screen *menu = program.screen(ScreenId::Menu);
    QCOMPARE(menu->windowTitle(), title);
    const QImage image = menu->grab().toImage();
    const auto pixel = [&image](int y) { return image.pixelColor(twipsToPixels(360), twipsToPixels(y)); };
    QCOMPARE(pixel(1155), QColor(250, 30, 30));
    QCOMPARE(pixel(1875), lowerBars);
    QCOMPARE(pixel(2595), lowerBars);
    QCOMPARE(pixel(3315), lowerBars);
    QVERIFY(platform.messages.isEmpty());
}

void TestStartToMenu::withoutTheFontTheKeyCGoesOn()
{
    ProgramFolder folder;
    FakePlatform platform;
    Program program(platform, folder.path(), QStringLiteral("quorvix"), {});
    program.start();
    Screen *start = program.screen(ScreenId::Start);
    QWidget *panel = start->findChild<QWidget *>(QStringLiteral("frmeFont"));
    QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 5000);
    QVERIFY(!program.isOpen(ScreenId::Menu));
    // The panel lies along the splash's bottom edge.
    QCOMPARE(panel->x(), 0);
    QCOMPARE(panel->width(), start->width());
    QVERIFY(panel->geometry().bottom() >= start->height() - 1);

    // The key is delivered synchronously, so the menu is checked without waiting.
    QTest::keyClick(start, Qt::Key_C);
    QVERIFY(program.isOpen(ScreenId::Menu));
    QVERIFY(!program.isOpen(ScreenId::Start));
    QVERIFY(program.screen(ScreenId::Menu)->isVisible());
}

QTEST_MAIN(TestStartToMenu)
#include "tst_start_to_menu.moc"

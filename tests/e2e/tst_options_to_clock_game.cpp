#include "screens/frm_options.h"
#include "support/started_program.h"
#include "ui/symbol_label.h"

#include <QtTest>

using namespace qx;

// From the main menu to the settings screen and back into a game: the option chosen there is
// written to the file, read by the game screen and played with.
class TestOptionsToClockGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void clockChosenInTheSettingsRunsTheNextGame();
};

void TestOptionsToClockGame::clockChosenInTheSettingsRunsTheNextGame()
{
    StartedProgram run;
    run.folder.write(QStringLiteral("Temas/a.txt"), "Cosas [espa\xf1ol]\r\nsol\r\nsal\r\n");
    // Sounds off, no clock, manual way, topic 0.
    run.folder.write(QStringLiteral("QX-Config.ini"), "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");

    QWidget *menu = run.openMenu();
    QVERIFY(menu);
    StartedProgram::type(menu, Qt::Key_S);
    auto *options = static_cast<FrmOptions *>(run.program.screen(ScreenId::Options));
    QVERIFY(options);
    QVERIFY(!run.program.isOpen(ScreenId::Menu));
    StartedProgram::type(options, Qt::Key_C);
    QCOMPARE(options->lblCheck[4]->caption(), QStringLiteral("a"));
    QCOMPARE(run.folder.read(QStringLiteral("QX-Config.ini")),
             QByteArray("0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n"));
    StartedProgram::type(options, Qt::Key_Backspace);
    QVERIFY(!run.program.isOpen(ScreenId::Options));
    menu = run.program.screen(ScreenId::Menu);
    QVERIFY(menu);

    StartedProgram::type(menu, Qt::Key_A);
    FrmGame *game = run.game();
    QVERIFY(game);
    StartedProgram::pressPlay(game);
    QVERIFY(run.word2());
    StartedProgram::type(run.word2(), Qt::Key_Return);
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("SOL"));
    QVERIFY(game->windowTitle().endsWith(QStringLiteral(" [Tiempo]")));
    QCOMPARE(gameControls(*game).lblTime->caption(), QStringLiteral("2:56"));
    QVERIFY(!gameControls(*game).lblTime->isHidden());

    // Ten seconds of wall clock, sampled five times a second.
    for (int second = 0; second < 10; ++second) {
        run.platform.time = QTime(12, 0, 0).addSecs(second);
        for (int sample = 0; sample < 5; ++sample)
            game->tmrTime_Timer();
    }
    QCOMPARE(gameControls(*game).lblTime->caption(), QStringLiteral("2:46"));
    for (Qt::Key key : {Qt::Key_S, Qt::Key_O, Qt::Key_L})
        StartedProgram::type(game, key);
    QCOMPARE(int(run.s().gState), 3);
    // 840 for the phrase, and half of the 166 seconds left.
    QCOMPARE(gameControls(*game).lblPoints->caption(), QStringLiteral("+923"));
    QVERIFY(!gameControls(*game).tmrTime.isActive());
}

QTEST_MAIN(TestOptionsToClockGame)
#include "tst_options_to_clock_game.moc"

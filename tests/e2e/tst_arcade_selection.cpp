#include "app/program.h"
#include "core/settings.h"
#include "game/frm_game.h"
#include "screens/frm_word2.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/controls.h"
#include "ui/fonts.h"

#include <QListWidget>
#include <QtTest>

using namespace qx;

// From the start-up screen to arcade games, as a player picks their topics: by the topic
// screen with the keyboard, and by the random way without it.
class TestArcadeSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void topicChosenWithTheKeyboard();
};

namespace {

struct Run {
    ProgramFolder folder;
    FakePlatform platform;
    Program program{platform, folder.path(), QStringLiteral("quorvix"), {}};

    Run()
    {
        folder.write(QStringLiteral("Temas/a.txt"), "Animales [espa\xf1ol]\r\nlobo\r\npuma\r\n");
        folder.write(QStringLiteral("Temas/b.txt"), "Frutas [espa\xf1ol]\r\nmango\r\npera\r\n");
        folder.write(QStringLiteral("Temas/c.txt"), "Pa\xedses [espa\xf1ol]\r\nchile\r\nper\xfa\r\n");
        // Line 3 carries text after its number: only a whole new file loses it.
        folder.write(QStringLiteral("QX-Config.ini"), "0\r\n0\r\n0 old\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
        platform.installedFonts << kRoundedFamily;
    }

    FrmGame *game() const { return static_cast<FrmGame *>(program.screen(ScreenId::Game)); }
    FrmWord2 *word2() const { return static_cast<FrmWord2 *>(program.screen(ScreenId::Word2)); }
};

// A key as a person types it: to the control that has the focus in the active window.
void type(QWidget *window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QVERIFY(QTest::qWaitForWindowActive(window));
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
}

// Enter on the game screen opens a window on top; the key's release belongs to that window.
void pressPlay(QWidget *game)
{
    QVERIFY(QTest::qWaitForWindowActive(game));
    QTest::keyPress(game, Qt::Key_Return);
}

}  // namespace

void TestArcadeSelection::topicChosenWithTheKeyboard()
{
    Run run;
    run.program.start();
    QTRY_VERIFY_WITH_TIMEOUT(run.program.isOpen(ScreenId::Menu), 5000);
    type(run.program.screen(ScreenId::Menu), Qt::Key_A);
    FrmGame *game = run.game();
    QVERIFY(game && game->isVisible());
    QCOMPARE(int(run.program.state().gTopicCount), 2);

    pressPlay(game);
    FrmWord2 *word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    QCOMPARE(word2->windowTitle(), QStringLiteral("Seleccione un tema:"));
    QVERIFY(!game->isEnabled());
    type(word2, Qt::Key_Escape);
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QVERIFY(game->isEnabled());
    QCOMPARE(game->lblStatus->caption(), QStringLiteral("NUEVA PARTIDA"));

    // The saved topic 0 is preselected; Down moves to the second topic.
    pressPlay(game);
    word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    type(word2, Qt::Key_Down);
    type(word2, Qt::Key_Return);

    const SharedState &s = run.program.state();
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QVERIFY(game->isEnabled());
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 1);
    QCOMPARE(game->lblTopic->caption(), QStringLiteral("FRUTAS"));
    QVERIFY(s.gLastPhrase == QStringLiteral("MANGO") || s.gLastPhrase == QStringLiteral("PERA"));
    const QByteArray written = run.folder.read(QStringLiteral("QX-Config.ini"));
    QCOMPARE(QString::fromLatin1(written).split(QStringLiteral("\r\n")).value(10), QStringLiteral("1"));
    QCOMPARE(written, (settingsLines(s).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    QVERIFY(!written.contains("old"));

    // Any topic, by its key: the next game starts without the topic screen, after the
    // question about the game in progress.
    run.platform.randomNumbers.enqueue(0.9);  // topic 2
    run.platform.randomNumbers.enqueue(0.0);  // its first phrase
    type(game, Qt::Key_A, Qt::ControlModifier);
    type(game, Qt::Key_Return);
    QCOMPARE(run.platform.messageTexts(),
             QStringList{QStringLiteral("Estás por abandonar esta partida, ¿quieres continuar?")});
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 2);
    QCOMPARE(s.gLastPhrase, QStringLiteral("CHILE"));
    QCOMPARE(game->lblTopic->caption(), QStringLiteral("PAÍSES"));
    QCOMPARE(QString::fromLatin1(run.folder.read(QStringLiteral("QX-Config.ini"))).split(QStringLiteral("\r\n")).value(8),
             QStringLiteral("3"));
}

QTEST_MAIN(TestArcadeSelection)
#include "tst_arcade_selection.moc"

#include "core/settings.h"
#include "support/started_program.h"
#include "ui/controls.h"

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

struct Run : StartedProgram {
    Run()
    {
        folder.write(QStringLiteral("Temas/a.txt"), "Animales [espa\xf1ol]\r\nlobo\r\npuma\r\n");
        folder.write(QStringLiteral("Temas/b.txt"), "Frutas [espa\xf1ol]\r\nmango\r\npera\r\n");
        folder.write(QStringLiteral("Temas/c.txt"), "Pa\xedses [espa\xf1ol]\r\nchile\r\nper\xfa\r\n");
        // Line 3 carries text after its number: only a whole new file loses it.
        folder.write(QStringLiteral("QX-Config.ini"), "0\r\n0\r\n0 old\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    }
};

}  // namespace

void TestArcadeSelection::topicChosenWithTheKeyboard()
{
    Run run;
    FrmGame *game = run.openGame();
    QVERIFY(game && game->isVisible());
    QCOMPARE(int(run.program.state().gTopicCount), 2);

    Run::pressPlay(game);
    FrmWord2 *word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    QCOMPARE(word2->windowTitle(), QStringLiteral("Seleccione un tema:"));
    QVERIFY(!game->acceptsInput());
    Run::type(word2, Qt::Key_Escape);
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QVERIFY(game->acceptsInput());
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("NUEVA PARTIDA"));

    // The saved topic 0 is preselected; Down moves to the second topic.
    Run::pressPlay(game);
    word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    Run::type(word2, Qt::Key_Down);
    Run::type(word2, Qt::Key_Return);

    const SharedState &s = run.program.state();
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QVERIFY(game->acceptsInput());
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 1);
    QCOMPARE(gameControls(*game).lblTopic->caption(), QStringLiteral("FRUTAS"));
    QVERIFY(s.gLastPhrase == QStringLiteral("MANGO") || s.gLastPhrase == QStringLiteral("PERA"));
    const QByteArray written = run.folder.read(QStringLiteral("QX-Config.ini"));
    QCOMPARE(QString::fromLatin1(written).split(QStringLiteral("\r\n")).value(10), QStringLiteral("1"));
    QCOMPARE(written, (settingsLines(s).join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    QVERIFY(!written.contains("old"));

    // Any topic, by its key: the next game starts without the topic screen, after the
    // question about the game in progress.
    run.platform.randomNumbers.enqueue(0.9);  // topic 2
    run.platform.randomNumbers.enqueue(0.0);  // its first phrase
    Run::type(game, Qt::Key_A, Qt::ControlModifier);
    Run::type(game, Qt::Key_Return);
    QCOMPARE(run.platform.messageTexts(),
             QStringList{QStringLiteral("Estás por abandonar esta partida, ¿quieres continuar?")});
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QCOMPARE(int(s.gState), 1);
    QCOMPARE(int(s.gTopicIndex), 2);
    QCOMPARE(s.gLastPhrase, QStringLiteral("CHILE"));
    QCOMPARE(gameControls(*game).lblTopic->caption(), QStringLiteral("PAÍSES"));
    QCOMPARE(QString::fromLatin1(run.folder.read(QStringLiteral("QX-Config.ini"))).split(QStringLiteral("\r\n")).value(8),
             QStringLiteral("3"));
}

QTEST_MAIN(TestArcadeSelection)
#include "tst_arcade_selection.moc"

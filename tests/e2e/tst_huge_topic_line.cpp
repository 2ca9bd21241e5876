#include "support/started_program.h"
#include "ui/controls.h"

#include <QListWidget>
#include <QtTest>

using namespace qx;

// A word list saved with LF-only line ends is one line by the file rules: as a topic's name
// line it can be many megabytes. The topic screen and the game must still open at once: with
// unbounded lines each step took minutes and ran into the test's time limit (CTest's).
class TestHugeTopicLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void topicScreenAndGameOpenQuickly();
};

namespace {

QByteArray hugeNameLine()
{
    QByteArray line;
    line.reserve(20 << 20);
    while (line.size() < (20 << 20))
        line += "palabra\n";
    return line;
}

}  // namespace

void TestHugeTopicLine::topicScreenAndGameOpenQuickly()
{
    StartedProgram run;
    run.folder.write(QStringLiteral("Temas/a.txt"), hugeNameLine() + "\r\nlobo\r\npuma\r\n");
    run.folder.write(QStringLiteral("Temas/b.txt"), "Frutas [espa\xf1ol]\r\nmango\r\npera\r\n");
    FrmGame *game = run.openGame();
    QVERIFY(game && game->isVisible());
    game->grab();
    QCOMPARE(int(run.s().gTopicCount), 1);

    StartedProgram::pressPlay(game);
    FrmWord2 *word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    word2->grab();

    StartedProgram::type(word2, Qt::Key_Return);
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(int(run.s().gTopicIndex), 0);
    QVERIFY(run.s().gLastPhrase == QStringLiteral("LOBO") || run.s().gLastPhrase == QStringLiteral("PUMA"));
    QVERIFY(gameControls(*game).lblTopic->caption().startsWith(QStringLiteral("PALABRA\nPALABRA")));
    game->grab();
}

QTEST_MAIN(TestHugeTopicLine)
#include "tst_huge_topic_line.moc"

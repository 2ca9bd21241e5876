#include "support/started_program.h"
#include "ui/controls.h"

#include <QElapsedTimer>
#include <QListWidget>
#include <QtTest>

using namespace qx;

// A word list saved with LF-only line ends is one line by the file rules: as a topic's name
// line it can be many megabytes. The topic screen and the game must still open at once.
class TestHugeTopicLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void topicScreenAndGameOpenQuickly();
};

namespace {

// Far above what the steps take with bounded lines, far below what unbounded ones took
// (minutes with the window at full load).
constexpr qint64 kGenerousMs = 10000;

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
    QElapsedTimer clock;
    clock.start();
    FrmGame *game = run.openGame();
    QVERIFY(game && game->isVisible());
    game->grab();
    QCOMPARE(int(run.s().gTopicCount), 1);
    const qint64 toGame = clock.restart();

    StartedProgram::pressPlay(game);
    FrmWord2 *word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    word2->grab();
    const qint64 toTopics = clock.restart();

    StartedProgram::type(word2, Qt::Key_Return);
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(int(run.s().gTopicIndex), 0);
    QVERIFY(run.s().gLastPhrase == QStringLiteral("LOBO") || run.s().gLastPhrase == QStringLiteral("PUMA"));
    QVERIFY(gameControls(*game).lblTopic->caption().startsWith(QStringLiteral("PALABRA\nPALABRA")));
    game->grab();
    const qint64 toPlay = clock.elapsed();

    qInfo("start to game %lld ms, topic screen %lld ms, game with the topic %lld ms", toGame, toTopics, toPlay);
    QVERIFY2(toGame < kGenerousMs, "the start-up stalls on a huge line");
    QVERIFY2(toTopics < kGenerousMs, "the topic screen stalls on a huge line");
    QVERIFY2(toPlay < kGenerousMs, "the game stalls on a huge line");
}

QTEST_MAIN(TestHugeTopicLine)
#include "tst_huge_topic_line.moc"

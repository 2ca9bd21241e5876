#include "core/topic_watcher.h"
#include "support/started_program.h"
#include "ui/controls.h"

#include <QListWidget>
#include <QProcess>
#include <QtTest>

using namespace qx;

namespace {

struct Run : StartedProgram {
    Run()
    {
        folder.write(QStringLiteral("Temas/a.txt"), "Animales [espa\xf1ol]\r\nlobo\r\npuma\r\n");
        folder.write(QStringLiteral("Temas/b.txt"), "Frutas [espa\xf1ol]\r\nmango\r\npera\r\n");
        folder.write(QStringLiteral("planetas.txt"), "# Planetas\r\nmarte\r\nvenus\r\n");
    }

    // quorvix --import, the real executable on the same folder, as a player in a terminal.
    int importFromTheCommandLine()
    {
        QProcess import;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LANG"), QStringLiteral("es_ES.UTF-8"));
        import.setProcessEnvironment(env);
        import.start(QStringLiteral(QX_GAME), {QStringLiteral("--folder"), folder.path(), QStringLiteral("--import"),
                                               folder.file(QStringLiteral("planetas.txt"))});
        if (!import.waitForFinished(30000))
            return -1;
        return import.exitCode();
    }

    QStringList topicNames() const
    {
        QStringList names;
        for (const TopicRows &topic : const_cast<Run *>(this)->s().gTopics)
            names << topic[0];
        return names;
    }

    // Types the phrase's letters on the game screen.
    static void typeLetters(QWidget *game, const QString &letters)
    {
        for (const QChar c : letters)
            QTest::keyClick(game, Qt::Key(c.toUpper().unicode()));
    }
};

// Long enough for the watcher to have settled and asked the store at least once more.
constexpr int kPastARetry = TopicWatcher::kSettleMs + TopicWatcher::kRetryMs + 300;

}  // namespace

// Topic files that change while the game runs: a list imported from the command line is
// played at the next game without a restart, and the file of the topic being played can go
// without harm to the game in progress; the score is left alone.
class TestTopicsWhilePlaying : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void importedListPlaysAtTheNextGame();
};

void TestTopicsWhilePlaying::importedListPlaysAtTheNextGame()
{
    Run run;
    FrmGame *game = run.openGame();
    QVERIFY(game);
    QCOMPARE(run.topicNames(), (QStringList{QString::fromUtf8("ANIMALES [ESPAÑOL]"), QString::fromUtf8("FRUTAS [ESPAÑOL]")}));

    // A game of topic 1 (b.txt) in play, as the topic selection starts it.
    run.s().gTopicIndex = 1;
    run.program.playPhrase({QStringLiteral("MANGO"), QStringLiteral("FRUTAS"), 0});
    QCOMPARE(run.s().gState, Integer(1));
    QCOMPARE(run.importFromTheCommandLine(), 0);
    QVERIFY(QFile::remove(run.folder.file(QStringLiteral("Temas/b.txt"))));

    // Nothing changes under the game: its topic's file gone, it plays to its end.
    QTest::qWait(kPastARetry);
    QCOMPARE(run.topicNames(), (QStringList{QString::fromUtf8("ANIMALES [ESPAÑOL]"), QString::fromUtf8("FRUTAS [ESPAÑOL]")}));
    QCOMPARE(int(run.s().gTopicIndex), 1);
    Run::typeLetters(game, QStringLiteral("mango"));
    QCOMPARE(run.s().gState, Integer(3));
    const Number target = run.s().gScoreTarget;
    QVERIFY(target > 1000);

    // Between games the store is read again: the new topic in, the removed one out, the
    // played index moved off the file that went; the score's count goes on to its target.
    QTRY_COMPARE_WITH_TIMEOUT(run.topicNames(),
                              (QStringList{QString::fromUtf8("ANIMALES [ESPAÑOL]"), QString::fromUtf8("PLANETAS [ESPAÑOL]")}),
                              5000);
    QCOMPARE(int(run.s().gTopicIndex), 0);
    QCOMPARE(run.s().gScoreTarget, target);
    QTRY_COMPARE_WITH_TIMEOUT(run.s().gScore, target, 10000);
    // The play button waits for the count to stop.
    QTRY_VERIFY_WITH_TIMEOUT(!gameControls(*game).tmrScore.isActive(), 5000);

    // The next game offers it, without F3 and with the score kept.
    Run::pressPlay(game);
    FrmWord2 *word2 = run.word2();
    QVERIFY(word2 && word2->isVisible());
    const auto *list = word2->findChild<QListWidget *>(QStringLiteral("lstTopics"));
    QVERIFY(list);
    QStringList listed;
    for (int i = 0; i < list->count(); ++i)
        listed << list->item(i)->text().trimmed();
    QVERIFY2(listed.contains(QStringLiteral("PLANETAS")), qPrintable(listed.join(u',')));
    QCOMPARE(run.s().gScore, target);
}

QTEST_MAIN(TestTopicsWhilePlaying)
#include "tst_topics_while_playing.moc"

#include "core/topic_watcher.h"
#include "core/topics.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QSignalSpy>
#include <QtTest>

using namespace qx;

namespace {

// A loaded store on a Spanish folder with topics B and D, and a watcher over it.
struct Watched {
    ProgramFolder folder;
    FakePlatform platform;
    SharedState s = folder.state();
    bool busy = false;
    TopicWatcher watcher{s, platform, [this] { return busy; }};
    QSignalSpy reloads{&watcher, &TopicWatcher::reloaded};

    Watched()
    {
        folder.write("Temas/B.txt", "BE [espa\xF1ol]\r\nuno\r\ndos\r\n");
        folder.write("Temas/D.txt", "DE [espa\xF1ol]\r\ntres\r\ncuatro\r\n");
        eLoadWords(s);
        s.gTopicIndex = s.gSavedTopic = 1;  // D
        watcher.watch();
    }

    QStringList names() const
    {
        QStringList rows;
        for (const TopicRows &topic : s.gTopics)
            rows << topic[0];
        return rows;
    }
};

}  // namespace

// The topic folder watched while the game runs: what changes there is read into the store once
// the changes settle and nothing is using the store, with the indexes kept on their files.
class TestTopicWatcher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void readsWhatChanged_data();
    void readsWhatChanged();
    void waitsWhileTheStoreIsBusy();
    void aSettingsSaveIsNoTopicChange();
    void theLastTopicRemovedBringsTheSample();
};

void TestTopicWatcher::readsWhatChanged_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("index");  // where the played topic D is now
    QTest::newRow("added before") << "add A" << QStringList{"A [ESPAÑOL]", "BE [ESPAÑOL]", "DE [ESPAÑOL]"} << 2;
    QTest::newRow("removed before") << "remove B" << QStringList{"DE [ESPAÑOL]"} << 0;
    QTest::newRow("changed in place") << "edit D" << QStringList{"BE [ESPAÑOL]", "DE NUEVO [ESPAÑOL]"} << 1;
    QTest::newRow("played one removed") << "remove D" << QStringList{"BE [ESPAÑOL]"} << 0;
    // A topic copied from a Windows-1252 system, its name in Windows bytes, in its place.
    QTest::newRow("added, named in Windows bytes")
        << "add a Windows name" << QStringList{"BE [ESPAÑOL]", QString::fromUtf8("CÉ [ESPAÑOL]"), "DE [ESPAÑOL]"} << 2;
}

void TestTopicWatcher::readsWhatChanged()
{
    QFETCH(QString, change);
    QFETCH(QStringList, names);
    QFETCH(int, index);
    Watched w;
    if (change == u"add A") {
        w.folder.write("Temas/A.txt", "A [espa\xF1ol]\r\nx\r\ny\r\n");
    } else if (change == u"add a Windows name") {
        w.folder.writeNamed("Temas/C\xC9.txt", "C\xC9 [espa\xF1ol]\r\nx\r\ny\r\n");
    } else if (change == u"edit D") {
        // Written in place, as some editors do: the folder itself does not change.
        QFile file(w.folder.file("Temas/D.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("DE NUEVO [espa\xF1ol]\r\ncinco\r\nseis\r\n");
    } else {
        QVERIFY(QFile::remove(w.folder.file("Temas/" + change.mid(7) + ".txt")));
    }
    QVERIFY(w.reloads.wait(5000));
    QCOMPARE(w.names(), names);
    QCOMPARE(int(w.s.gTopicIndex), index);
    QCOMPARE(int(w.s.gSavedTopic), index);
    QVERIFY(!w.watcher.pending());
}

void TestTopicWatcher::waitsWhileTheStoreIsBusy()
{
    Watched w;
    w.busy = true;
    w.folder.write("Temas/C.txt", "CE [espa\xF1ol]\r\nx\r\ny\r\n");
    QTRY_VERIFY_WITH_TIMEOUT(w.watcher.pending(), 5000);
    // Past the settling and a retry: still the store the game is playing from.
    QVERIFY(!w.reloads.wait(TopicWatcher::kSettleMs + TopicWatcher::kRetryMs + 200));
    QCOMPARE(w.names().size(), 2);
    w.busy = false;
    QVERIFY(w.reloads.wait(5000));
    QCOMPARE(w.names(), (QStringList{"BE [ESPAÑOL]", "CE [ESPAÑOL]", "DE [ESPAÑOL]"}));
}

void TestTopicWatcher::aSettingsSaveIsNoTopicChange()
{
    Watched w;
    // The settings are saved at every game start, beside the topic folder.
    w.folder.write("QX-Config.ini", "0\r\n");
    w.folder.write("Topics/X.txt", "OTHER LANGUAGE\r\nx\r\ny\r\n");
    QVERIFY(!w.reloads.wait(TopicWatcher::kSettleMs + 500));
    QVERIFY(!w.watcher.pending());
}

void TestTopicWatcher::theLastTopicRemovedBringsTheSample()
{
    Watched w;
    QVERIFY(QFile::remove(w.folder.file("Temas/B.txt")));
    QVERIFY(QFile::remove(w.folder.file("Temas/D.txt")));
    QTRY_VERIFY_WITH_TIMEOUT(w.names() == QStringList{demoTopicLines(false).first().toUpper()}, 5000);
    QCOMPARE(w.s.gTopicCount, Integer(0));
}

QTEST_GUILESS_MAIN(TestTopicWatcher)
#include "tst_topic_watcher.moc"

/*
 * Checks the reading of a topic file for editing, the list of topics with their names, and the
 * reload that keeps stored indexes on the same files. Each case writes its topic files as raw
 * bytes into a ProgramFolder and then calls the core on the paths or on the state taken from it.
 * Reading for editing tidies the text, whereas loading for play keeps empty rows and line feeds.
 * The reload needs the file list from before the change, so that list is taken first.
 */
#include "core/topic_edit.h"

#include "core/topics.h"
#include "support/program_folder.h"

#include <QtTest>

using namespace qx;

// A topic file read to be changed, the topic list offered, and the store reloaded after a
// topic was written or removed.
class TestTopicEdit : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void readsForEditing_data();
    void readsForEditing();
    void unreadableFileIsNoTopic();
    void listsTopicsByTheirNames();
    void reloadKeepsIndexesOnTheirFiles_data();
    void reloadKeepsIndexesOnTheirFiles();
};

void TestTopicEdit::readsForEditing_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("phrases");
    QTest::addColumn<bool>("tooMany");
    // The bytes are in the Windows-1252 code page, so F1 and F3 must arrive as Ñ and Ó. The marker
    // is dropped from the name, and the text is put in capitals.
    QTest::newRow("Spanish marker") << QByteArray("Animales [espa\xF1ol]\r\nle\xF3n\r\ngato\r\n") << "ANIMALES"
                                    << QStringList{QString::fromUtf8("LEÓN"), "GATO"} << false;
    // Blank lines are dropped, not kept as empty phrases, because an empty entry would end the
    // phrase count in play and cut off what follows.
    QTest::newRow("blank lines left out") << QByteArray("X\r\n\r\n  uno  \r\n   \r\ndos") << "X"
                                          << QStringList{"UNO", "DOS"} << false;
    // Only CR or CR LF ends a line. The line holding a lone LF becomes a blank and is then left
    // out like other blank lines.
    QTest::newRow("a lone LF is a blank") << QByteArray("X\nY\r\nuno\ndos\r\n\n\r\n") << "X Y"
                                          << QStringList{"UNO DOS"} << false;
    QTest::newRow("lone CR ends lines") << QByteArray("X\runo\rdos\r") << "X" << QStringList{"UNO", "DOS"} << false;
    QTest::newRow("empty file") << QByteArray() << "" << QStringList{} << false;
    QByteArray full("X\r\n"), longer("X\r\n");
    QStringList fifty;
    for (int i = 1; i <= 50; ++i) {
        full += "p" + QByteArray::number(i) + "\r\n";
        fifty << "P" + QString::number(i);
    }
    // With 52 phrases the first fifty are kept and tooMany reports that some were cut; exactly
    // fifty must not set it.
    longer = full + "p51\r\np52\r\n";
    QTest::newRow("fifty phrases") << full << "X" << fifty << false;
    QTest::newRow("more than a topic plays") << longer << "X" << fifty << true;
}

void TestTopicEdit::readsForEditing()
{
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    folder.write(QStringLiteral("Temas/A.txt"), bytes);
    const std::optional<EditableTopic> topic = readEditableTopic(folder.file(QStringLiteral("Temas/A.txt")));
    // A failed QVERIFY leaves the function, so the optional is not read below when it is empty.
    QVERIFY(topic);
    QTEST(topic->name, "name");
    QTEST(topic->phrases, "phrases");
    QTEST(topic->tooMany, "tooMany");
}

void TestTopicEdit::unreadableFileIsNoTopic()
{
    ProgramFolder folder;
    QVERIFY(!readEditableTopic(folder.file(QStringLiteral("Temas/none.txt"))));
    // A folder can carry a .txt name and does exist, so a check for existence alone would not be
    // enough.
    QDir(folder.path()).mkpath(QStringLiteral("Temas/folder.txt"));
    QVERIFY(!readEditableTopic(folder.file(QStringLiteral("Temas/folder.txt"))));
}

void TestTopicEdit::listsTopicsByTheirNames()
{
    ProgramFolder folder;
    folder.write(QStringLiteral("Temas/b.txt"), "Bichos [espa\xF1ol]\r\nmosca\r\n");
    folder.write(QStringLiteral("Temas/A.txt"), "\r\nuno\r\n");
    SharedState s = folder.state();
    const QList<TopicFileEntry> entries = topicFileEntries(s);
    QCOMPARE(entries.size(), 2);
    // The list follows the file names, not the order of writing or the names inside the files.
    QCOMPARE(entries.at(0).fileName, QStringLiteral("A.txt"));
    QCOMPARE(entries.at(0).name, QStringLiteral("A.txt"));  // no name line: the file names it
    QCOMPARE(entries.at(1).name, QStringLiteral("BICHOS"));
}

void TestTopicEdit::reloadKeepsIndexesOnTheirFiles_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<int>("index");     // of C.txt before
    QTest::addColumn<int>("expected");  // after
    QTest::newRow("a topic sorted before") << QStringList{"A0.txt"} << QStringList{} << 2 << 3;
    QTest::newRow("a topic sorted after") << QStringList{"D.txt"} << QStringList{} << 2 << 2;
    QTest::newRow("one before removed") << QStringList{} << QStringList{"A.txt"} << 2 << 1;
    // When the file behind an index is gone the index falls back to 0, the first topic, and not to
    // -1, which stands for no choice and must survive a reload.
    QTest::newRow("its own removed") << QStringList{} << QStringList{"C.txt"} << 2 << 0;
    QTest::newRow("none chosen stays none") << QStringList{"A0.txt"} << QStringList{} << -1 << -1;
}

void TestTopicEdit::reloadKeepsIndexesOnTheirFiles()
{
    QFETCH(QStringList, added);
    QFETCH(QStringList, removed);
    QFETCH(int, index);
    ProgramFolder folder;
    for (const char *name : {"A.txt", "B.txt", "C.txt"})
        folder.write(QStringLiteral("Temas/") + name, QByteArray(name) + "\r\nuno\r\n");
    SharedState s = folder.state();
    eLoadWords(s);
    // The three indexes get the same value so that one expected column checks that each of them is
    // moved.
    s.gTopicIndex = s.gSavedTopic = s.gTourStart = Integer(index);
    // An index only has a meaning together with the list it was made for. Index 2 is C.txt here;
    // after A0.txt is added, C.txt is at 3, which can be found only through this older list.
    const QStringList before = topicFiles(s);
    for (const QString &name : added)
        folder.write(QStringLiteral("Temas/") + name, name.toLatin1() + "\r\nuno\r\n");
    for (const QString &name : removed)
        QVERIFY(QFile::remove(folder.file(QStringLiteral("Temas/") + name)));
    reloadTopics(s, before);
    QCOMPARE(s.gTopics.size(), 3 + added.size() - removed.size());
    QTEST(int(s.gTopicIndex), "expected");
    QTEST(int(s.gSavedTopic), "expected");
    QTEST(int(s.gTourStart), "expected");
}

// No application object is created, so the code reached from here must work without one.
QTEST_APPLESS_MAIN(TestTopicEdit)
#include "tst_topic_edit.moc"

/*
 * Checks how the topic files of a folder are listed, decoded and loaded in capitals, and how the
 * sample topic is written. Most tests fill a ProgramFolder, take a SharedState from it, run
 * eLoadWords or eCreateDemo and then compare gTopics, gTopicCount or the bytes on disk.
 * gTopicCount is the highest topic index rather than a number of topics: -1 means none and 0 means
 * one. When loading stops partway, the store keeps an entry for each listed file, and the rows it
 * did not reach stay empty.
 */
#include "core/file_names.h"
#include "core/hints.h"
#include "core/save_leftovers.h"
#include "core/text_file.h"
#include "core/topics.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QDir>
#include <QRandomGenerator>
#include <QtTest>

#include <unistd.h>

using namespace qx;

namespace {

// A topic file of the given lines, CR LF after each, in the code page.
QByteArray topicFile(const QStringList &lines)
{
    QByteArray bytes;
    // An empty string in the list gives a bare CR LF, which is how a test puts an empty line in
    // the middle of a topic.
    for (const QString &line : lines)
        bytes += encodeWindows1252(line) + "\r\n";
    return bytes;
}

QByteArray numberedLines(const QString &prefix, int count)
{
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << prefix + QString::number(i);
    return topicFile(lines);
}

// Row 0 of every loaded topic.
QStringList names(const SharedState &s)
{
    QStringList result;
    for (const TopicRows &rows : s.gTopics)
        result << rows[0];
    return result;
}

// Gives the position just past the last row with text, not the number of rows with text: NAME,
// UNO, an empty row and TRES give 4. A topic that was not loaded gives 0.
int filledRows(const TopicRows &rows)
{
    int last = 0;
    // The walk goes on past empty rows, because a gap in a file is kept as an empty row and text
    // may follow it.
    for (int r = 0; r < kTopicRows; ++r) {
        if (!rows[r].isEmpty())
            last = r + 1;
    }
    return last;
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name ending in _data adds. The
// tests share no members: each builds the state and folder it needs, so any of them can be run
// alone.
class TestTopics : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void folderFollowsLanguage();
    void listsInSpanishOrder_data();
    void listsInSpanishOrder();
    void listsNothingWithoutAFolder();
    void aNameThatIsNotUtf8();
    void loadsInCapitals();
    void loadsInFileOrder();
    void stopsAtAFileTooLong();
    void stopsAtAnUnreadableFile();
    void noFileIsNoTopic();
    void keepsLineQuirks_data();
    void keepsLineQuirks();
    void survivesBadFiles_data();
    void survivesBadFiles();
    void writesTheSampleByteForByte_data();
    void writesTheSampleByteForByte();
    void sampleLoadsAsOneTopic();
    void sampleFailsSilently();
};

void TestTopics::folderFollowsLanguage()
{
    // A fresh state plays in Spanish until gEnglish is set, and the folder name is worked out at
    // each call rather than stored.
    SharedState s;
    QCOMPARE(topicFolderName(s), "Temas");
    s.gEnglish = true;
    QCOMPARE(topicFolderName(s), "Topics");
}

void TestTopics::listsInSpanishOrder_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("case ignored") << QStringList{"b.txt", "A.txt"} << QStringList{"A.txt", "b.txt"};
    // By code point Ñ comes after the unaccented letters, which would give Nube, Oso, Ñu. The
    // Spanish alphabet puts it between N and O.
    QTest::newRow("eñe after n") << QStringList{"Oso.txt", QString::fromUtf8("Ñu.txt"), "Nube.txt"}
                                 << QStringList{"Nube.txt", QString::fromUtf8("Ñu.txt"), "Oso.txt"};
    // Here Á counts as an A, so Árbol falls between Agua and Barco. Plain code point order would
    // put it last, even after zeta.
    QTest::newRow("accent beside its letter")
        << QStringList{"zeta.txt", "Barco.txt", QString::fromUtf8("Árbol.txt"), "Agua.txt"}
        << QStringList{"Agua.txt", QString::fromUtf8("Árbol.txt"), "Barco.txt", "zeta.txt"};
    // The ending has to be a real .txt suffix: "c.txt.bak" has it in the middle and "notxt" lacks
    // the dot. The name is listed with the capitals it has on disk.
    QTest::newRow("only txt files, any case")
        << QStringList{"a.doc", "b.TXT", "c.txt.bak", "d.txt", "notxt"} << QStringList{"b.TXT", "d.txt"};
    QTest::newRow("hidden files left out") << QStringList{".oculto.txt", "visible.txt"}
                                           << QStringList{"visible.txt"};
}

void TestTopics::listsInSpanishOrder()
{
    QFETCH(QStringList, files);
    QFETCH(QStringList, listed);
    ProgramFolder folder;
    for (const QString &f : files)
        folder.write("Temas/" + f, "x\r\n");
    // A folder whose name ends in .txt sits beside the files in each row of the table. No expected
    // list names it, so the listing must take files and leave folders out.
    QDir(folder.path()).mkpath("Temas/carpeta.txt");
    QCOMPARE(listTopicFiles(folder.file("Temas")), listed);
}

void TestTopics::listsNothingWithoutAFolder()
{
    ProgramFolder folder;
    // A plain file where the topic folder belongs is treated like a missing folder: the list is
    // empty.
    folder.write("Temas", "I am a file\r\n");
    QVERIFY(listTopicFiles(folder.file("Temas")).isEmpty());
    QVERIFY(listTopicFiles(folder.file("missing")).isEmpty());
    SharedState s = folder.state();
    eLoadWords(s);
    // With nothing to list, loading leaves the store empty with the index at -1, so code that
    // reads gTopics[gTopicCount] has to look at the count first.
    QCOMPARE(s.gTopicCount, Integer(-1));
    QVERIFY(s.gTopics.isEmpty());
}

// A topic copied from a Windows-1252 system keeps its Windows bytes for a name: listed in its
// place among the others (as it reads, "CAFÉ"), loaded, its hints found beside it and saved
// there by the same bytes, and a save of it that was cut short is cleaned up.
void TestTopics::aNameThatIsNotUtf8()
{
    ProgramFolder folder;
    folder.write("Temas/DADO.txt", "DADO\r\nuno\r\ndos\r\n");
    // The byte C9 opens a two-byte sequence in UTF-8, and the dot after it cannot complete one, so
    // this name cannot be decoded as UTF-8.
    folder.writeNamed("Temas/CAF\xC9.txt", "CAF\xC9 [espa\xF1ol]\r\ncaf\xE9 con leche\r\nt\xE9\r\n");
    folder.write("Temas/CAFE.txt", "CAFE\r\nuno\r\ndos\r\n");
    folder.write("Temas/BARCO.txt", "BARCO\r\nuno\r\ndos\r\n");
    folder.writeNamed("Temas/CAF\xC9.hints", "caf\xE9 con leche\tcon leche\r\n");
    folder.writeNamed("Temas/.CAF\xC9.txt.quorvix-save-AbC123", "half a save");
    // The string form of the name carries the odd byte along, so that fileNameBytes can give back
    // exactly what is on disk. Code that rebuilt the path from the readable form would look for
    // another file.
    const QString odd = fileNameFromBytes("CAF\xC9.txt");
    QVERIFY(hasUndecodedBytes(odd));

    const TopicFolderListing listing = listTopicFolder(folder.file("Temas"));
    // CAFE and CAFÉ differ by the accent alone, and the plain letter goes first. The cut-short
    // save does not appear here, as it is reported under leftovers.
    QCOMPARE(listing.topics, (QStringList{"BARCO.txt", "CAFE.txt", odd, "DADO.txt"}));
    QCOMPARE(fileNameBytes(listing.topics.at(2)), QByteArray("CAF\xC9.txt"));
    QCOMPARE(readableFileName(listing.topics.at(2)), QString::fromUtf8("CAFÉ.txt"));
    QCOMPARE(listing.leftovers, QStringList{fileNameFromBytes(".CAF\xC9.txt.quorvix-save-AbC123")});

    SharedState s = folder.state();
    // The names come from the listing made above, so the indexes used below follow its order: 2 is
    // the odd name and 3 is DADO.
    eLoadWords(s, listing.topics);
    QCOMPARE(s.gTopicCount, Integer(3));
    QCOMPARE(s.gTopics[2][0], QString::fromUtf8("CAFÉ [ESPAÑOL]"));
    QCOMPARE(s.gTopics[2][1], QString::fromUtf8("CAFÉ CON LECHE"));
    QCOMPARE(s.gTopics[3][0], QStringLiteral("DADO"));
    // The hint file has the phrase in small letters and the store has it in capitals, so the
    // lookup must match them without regard to case.
    QCOMPARE(topicPhraseHint(s, 2, s.gTopics[2][1]), QStringLiteral("con leche"));

    const QString topicPath = folder.file("Temas/" + odd);
    // The path given is the topic's own, and the hint file is the one beside it with the ending
    // .hints. Writing replaces the whole file: the earlier hint for "café con leche" is gone
    // afterwards.
    QVERIFY(writeHints(topicPath, {{QString::fromUtf8("té"), QStringLiteral("caliente")}}));
    QCOMPARE(folder.readNamed("Temas/CAF\xC9.hints"), QByteArray("t\xE9\tcaliente\r\n"));

    // The result is the number of files removed. Just the one leftover goes, and the topic and
    // hint files beside it stay.
    QCOMPARE(removeListedLeftovers(folder.file("Temas"), listing.leftovers), 1);
    QCOMPARE(folder.names("Temas"), (QList<QByteArray>{"BARCO.txt", "CAFE.txt", "CAF\xC9.hints", "CAF\xC9.txt", "DADO.txt"}));
    // An empty hint list removes the hint file, by its bytes too.
    QVERIFY(writeHints(topicPath, {}));
    QVERIFY(!folder.names("Temas").contains("CAF\xC9.hints"));
}

void TestTopics::loadsInCapitals()
{
    ProgramFolder folder;
    // 0x80-0x9F are the code page's own letters and signs, not control characters.
    folder.write("Temas/a.txt", QByteArray("frutas [espa\xF1ol]\r\njazm\xEDn\r\ncig\xFC\x65\xF1\x61\r\n"
                                           "\x80\x8A\x8C\x9A\x9C\x9F\r\n"));
    SharedState s = folder.state();
    eLoadWords(s);
    QCOMPARE(s.gTopicCount, Integer(0));
    QCOMPARE(s.gTopics.size(), 1);
    QCOMPARE(s.gTopics[0][0], QString::fromUtf8("FRUTAS [ESPAÑOL]"));
    QCOMPARE(s.gTopics[0][1], QString::fromUtf8("JAZMÍN"));
    // In the file's bytes the e and the second a of this word are written as hex escapes, because
    // a C++ hex escape takes in any hex digits that follow it.
    QCOMPARE(s.gTopics[0][2], QString::fromUtf8("CIGÜEÑA"));
    // The letters 9A and 9C are the small forms of 8A and 8C, so Š and Œ each turn up twice once
    // in capitals. The euro sign has no case and stays as it is.
    QCOMPARE(s.gTopics[0][3], QString::fromUtf8("€ŠŒŠŒŸ"));
    QCOMPARE(filledRows(s.gTopics[0]), 4);
}

void TestTopics::loadsInFileOrder()
{
    ProgramFolder folder;
    folder.write("Topics/b.txt", topicFile({"bee", "one", "two"}));
    folder.write("Topics/A.txt", topicFile({"ay"}));
    // This Spanish topic must not show up: with gEnglish set, loading reads the Topics folder
    // alone.
    folder.write("Temas/c.txt", topicFile({"spanish only"}));
    SharedState s = folder.state();
    // The language has to be set before eLoadWords, which takes the folder to read from it.
    s.gEnglish = true;
    eLoadWords(s);
    QCOMPARE(s.gTopicCount, Integer(1));
    QCOMPARE(names(s), (QStringList{"AY", "BEE"}));
    QCOMPARE(filledRows(s.gTopics[0]), 1);
    QCOMPARE(s.gTopics[1][2], "TWO");
}

void TestTopics::stopsAtAFileTooLong()
{
    ProgramFolder folder;
    // Sixty lines are nine more than a topic holds. The first 51 are kept in rows 0 to 50, and
    // loading ends there.
    folder.write("Temas/a.txt", numberedLines("line ", 60));
    folder.write("Temas/b.txt", topicFile({"after", "phrase"}));
    folder.write("Temas/c.txt", numberedLines("full ", 51));
    SharedState s = folder.state();
    eLoadWords(s);
    // The index counts the files listed, not those read: three files give 2 although b.txt and
    // c.txt were not reached. Their entries exist with empty rows, so an index up to gTopicCount
    // stays within gTopics.
    QCOMPARE(s.gTopicCount, Integer(2));
    QCOMPARE(s.gTopics.size(), 3);
    QCOMPARE(s.gTopics[0][0], "LINE 1");
    QCOMPARE(s.gTopics[0][50], "LINE 51");
    QCOMPARE(filledRows(s.gTopics[1]), 0);
    QCOMPARE(filledRows(s.gTopics[2]), 0);

    // Exactly 51 lines is a full topic, not a failure.
    folder.write("Temas/a.txt", numberedLines("line ", 51));
    // Loading again into the same state starts afresh, so the rows left empty by the first,
    // stopped load are filled now.
    eLoadWords(s);
    QCOMPARE(names(s), (QStringList{"LINE 1", "AFTER", "FULL 1"}));
    QCOMPARE(s.gTopics[2][50], "FULL 51");
}

void TestTopics::stopsAtAnUnreadableFile()
{
    // Permissions are the only way to make a listed file unreadable, and they do not bind
    // root, under whom these tests usually run.
    if (geteuid() == 0)
        QSKIP("permissions do not bind root");
    ProgramFolder folder;
    folder.write("Temas/a.txt", topicFile({"first", "one"}));
    folder.write("Temas/b.txt", topicFile({"locked"}));
    folder.write("Temas/c.txt", topicFile({"third"}));
    // Without any permission the file still shows in the folder's listing, and the failure comes
    // when it is opened.
    QFile::setPermissions(folder.file("Temas/b.txt"), {});
    SharedState s = folder.state();
    eLoadWords(s);
    // The outcome has the same shape as for a file too long: topics before the failure keep their
    // text, and the failing one and those after it are empty but still counted.
    QCOMPARE(s.gTopicCount, Integer(2));
    QCOMPARE(s.gTopics[0][1], "ONE");
    QCOMPARE(filledRows(s.gTopics[1]), 0);
    QCOMPARE(filledRows(s.gTopics[2]), 0);
}

void TestTopics::noFileIsNoTopic()
{
    ProgramFolder folder;
    folder.write("Temas/notes.doc", "x");
    SharedState s = folder.state();
    eLoadWords(s);
    QCOMPARE(s.gTopicCount, Integer(-1));
    QVERIFY(s.gTopics.isEmpty());
}

void TestTopics::keepsLineQuirks_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("rows");
    // A line feed alone does not end a line, so the whole file becomes row 0 with the line feeds
    // inside it.
    QTest::newRow("lf only is one line") << QByteArray("name\nuno\ndos\n") << QStringList{"NAME\nUNO\nDOS\n"};
    // The empty line keeps its row, so TRES stays in row 3 instead of moving up to row 2.
    QTest::newRow("empty line 3") << topicFile({"name", "uno", "", "tres"}) << QStringList{"NAME", "UNO", "", "TRES"};
    QTest::newRow("name line only") << topicFile({"solo"}) << QStringList{"SOLO"};
    // CR ends a line without an LF after it, and the last line counts though nothing ends it.
    QTest::newRow("lone cr ends lines") << QByteArray("a\rb\rc") << QStringList{"A", "B", "C"};
    // An empty file still makes a topic: the index is 0, as for the other rows of this table, and
    // its rows are empty.
    QTest::newRow("empty file") << QByteArray() << QStringList{};
}

void TestTopics::keepsLineQuirks()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, rows);
    ProgramFolder folder;
    folder.write("Temas/t.txt", bytes);
    SharedState s = folder.state();
    eLoadWords(s);
    QCOMPARE(s.gTopicCount, Integer(0));
    // The comparison covers the rows past the expected ones too, so text left in a later row fails
    // the test. QString() equals an empty string here.
    for (int r = 0; r < kTopicRows; ++r)
        QCOMPARE(s.gTopics[0][r], r < rows.size() ? rows.at(r) : QString());
}

void TestTopics::survivesBadFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("firstRowLength");
    QTest::addColumn<bool>("nextLoaded");
    QByteArray big;
    // 20 << 20 is 20,971,520 bytes. Reserving it first spares the repeated growth while the lines
    // are added.
    big.reserve(20 << 20);
    while (big.size() < (20 << 20))
        big += "una frase cualquiera\r\n";
    QTest::newRow("20 MB of lines") << big << 20 << false;
    // A line over the limit is cut to kMaxLineLength, and that is no failure: the file has one
    // line, and the next topic still loads.
    QTest::newRow("one 5 MB line") << QByteArray(5 << 20, 'x') << int(kMaxLineLength) << true;
    // The fixed seed gives the same bytes in each run, so a failure can be repeated.
    QRandomGenerator random(7);
    QByteArray binary(1 << 20, '\0');
    for (char &c : binary)
        c = char(random.bounded(256));
    // The first row's length depends on where the first line end falls among the random bytes, so
    // -1 tells the test to skip that check.
    QTest::newRow("binary") << binary << -1 << false;
}

void TestTopics::survivesBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, firstRowLength);
    QFETCH(bool, nextLoaded);
    ProgramFolder folder;
    folder.write("Temas/a.txt", bytes);
    folder.write("Temas/b.txt", topicFile({"next"}));
    SharedState s = folder.state();
    eLoadWords(s);  // a stall here runs into the test's time limit
    QCOMPARE(s.gTopicCount, Integer(1));
    if (firstRowLength >= 0)
        QCOMPARE(int(s.gTopics[0][0].size()), firstRowLength);
    // Random bytes hold far more than 51 line ends, so loading stops inside them.
    QCOMPARE(s.gTopics[1][0], nextLoaded ? "NEXT" : "");
}

void TestTopics::writesTheSampleByteForByte_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QByteArray>("bytes");
    // The escapes are Windows-1252 bytes, such as F1 for ñ and E9 for é, so the expected file does
    // not depend on how this source is encoded.
    const QByteArray spanish = "FRASES DE MUESTRA [espa\xF1ol]\r\n"
                               "danza\r\nlobo\r\nnaruto\r\nsaturno\r\ncromosoma\r\nvioleta\r\npollo frito\r\n"
                               "tacos\r\nsushi\r\nmaestro\r\n"
                               "aladino\r\nb\xE9isbol\r\niguanodon\r\nozono\r\ndinero\r\nlavadora\r\naluminio\r\n"
                               "kelloggs\r\njalisco\r\nnewton\r\n"
                               "jazm\xEDn\r\nantofobia\r\nmango\r\njazz\r\nmelodrama\r\nsismo\r\nadverbio\r\n"
                               "harina\r\ngrillo\r\npiano\r\n"
                               "buscador\r\nbr\xFAjula\r\np\xF3quer\r\ncine\r\ncoseno\r\nmorse\r\ntren\r\n"
                               "tsunami\r\nh\xEDgado\r\naustria\r\n"
                               "despacho\r\nteclado\r\nespalda\r\ncactus\r\nturismo\r\ndisoluci\xF3n\r\nzapato\r\n"
                               "cin\xE9tica\r\nprograma\r\nberro\r\n";
    // The English name carries no language tag, and its text is plain ASCII. The comparison is by
    // byte, so the capital in "Money" counts as well.
    const QByteArray english = "SAMPLE PHRASES\r\n"
                               "dance\r\nwolf\r\nnaruto\r\nsaturn\r\nchromosome\r\nviolet\r\nfried chicken\r\n"
                               "tacos\r\nsushi\r\nteacher\r\n"
                               "aladdin\r\nbaseball\r\niguanodon\r\nozone\r\nMoney\r\nwashing machine\r\n"
                               "aluminum\r\nkelloggs\r\nnevada\r\nnewton\r\n"
                               "jasmine\r\nantophobia\r\nmango\r\njazz\r\nmelodrama\r\nearthquake\r\nadverb\r\n"
                               "flour\r\ncricket\r\npiano\r\n"
                               "finder\r\ncompass\r\npoker\r\ncinema\r\ncoseno\r\nmorse\r\ntrain\r\ntsunami\r\n"
                               "liver\r\naustria\r\n"
                               "dispatch\r\nkeyboard\r\nback\r\ncactus\r\ntourism\r\ndissolution\r\nshoe\r\n"
                               "kinetics\r\nprogram\r\nwatercress\r\n";
    QTest::newRow("spanish") << false << "Temas" << spanish;
    QTest::newRow("english") << true << "Topics" << english;
}

void TestTopics::writesTheSampleByteForByte()
{
    QFETCH(bool, english);
    QFETCH(QString, folder);
    QFETCH(QByteArray, bytes);
    ProgramFolder program;
    QDir(program.path()).mkdir(folder);
    // The file already there is longer than the sample and ends with the same bytes. If the new
    // text were written over it without shortening it, the old tail would remain and the
    // comparison would fail.
    program.write(folder + "/DEMO.txt", "an older sample, longer than the new one\r\n" + bytes);
    SharedState s = program.state();
    // The language must be in the state before the sample is made, as it picks both the text and
    // the folder.
    s.gEnglish = english;
    FakePlatform platform;
    eCreateDemo(s, platform);
    QCOMPARE(program.read(folder + "/DEMO.txt"), bytes);
    // One name and 50 phrases fill a topic exactly. A phrase more would make eLoadWords stop at
    // the sample.
    QCOMPARE(bytes.count("\r\n"), 51);
}

void TestTopics::sampleLoadsAsOneTopic()
{
    ProgramFolder folder;
    QDir(folder.path()).mkdir("Temas");
    SharedState s = folder.state();
    FakePlatform platform;
    eCreateDemo(s, platform);
    // The sample goes out through eCreateDemo and comes back through eLoadWords, so this also
    // shows that the written file fits the loader's limit.
    eLoadWords(s);
    QCOMPARE(s.gTopicCount, Integer(0));
    QCOMPARE(s.gTopics[0][0], QString::fromUtf8("FRASES DE MUESTRA [ESPAÑOL]"));
    QCOMPARE(s.gTopics[0][12], QString::fromUtf8("BÉISBOL"));
    QCOMPARE(filledRows(s.gTopics[0]), kTopicRows);
}

void TestTopics::sampleFailsSilently()
{
    ProgramFolder folder;
    // The name the topic folder needs is taken by a plain file, so the sample has nowhere to go.
    folder.write("Temas", "a file where the folder should be");
    SharedState s = folder.state();
    FakePlatform platform;
    eCreateDemo(s, platform);
    // The call must return normally and leave the blocking file as it was, neither replaced nor
    // emptied.
    QCOMPARE(folder.read("Temas"), QByteArray("a file where the folder should be"));
}

// The guiless main starts a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestTopics)
#include "tst_topics.moc"

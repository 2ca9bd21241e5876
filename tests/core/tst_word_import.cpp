/*
 * Checks the import that turns plain word lists and KVTML files into topic files. Most tests put a
 * list in a ProgramFolder, run the command through runOn and then compare the exit status, the two
 * output texts and the files in Temas or Topics. The steps in between, such as splitting, judging
 * a phrase, cleaning a name and reading a list, are also called directly. A phrase the import
 * accepts must be one the game can lay out, so accepted phrases are passed on to ePreparePhrase as
 * well.
 */
#include "core/game_rules.h"
#include "core/import_command.h"
#include "core/text_file.h"
#include "core/text_utils.h"
#include "core/topics.h"
#include "core/word_import.h"
#include "core/word_lists.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QDir>
#include <QTextStream>
#include <QtTest>

using namespace qx;

namespace {

// One run of the import command with what it printed.
struct Run {
    // The tests expect 0, 1 or 2, so a run that sets no status cannot pass for one of them.
    int status = -1;
    QString out, err;
};

// The report in the language the folder plays in, as a player on a terminal of that language sees it.
// The import as the command line runs it; each topic file's save fails at `fault`, if any.
Run runOn(const ProgramFolder &folder, const QStringList &files, WriteFault fault = WriteFault::None)
{
    Run run;
    QTextStream out(&run.out), err(&run.err);
    // The import asks this function for a saver for each topic file it writes. The real saver is
    // wrapped in one that fails at the chosen step, so the code under test takes its ordinary path
    // up to there.
    const NewFileSaver saver = [fault](QFileDevice &file) {
        return std::make_unique<FaultySaveFile>(newFileSave(file), fault);
    };
    // A file named English.txt in the folder switches the report to English. Tests that compare
    // English messages write it first, and the others get Spanish.
    run.status = runImport(folder.path(), files, QFileInfo::exists(folder.file("English.txt")), out, err, saver);
    return run;
}

// Writes a file of the folder and gives its path.
QString put(const ProgramFolder &folder, const QString &name, const QByteArray &bytes)
{
    folder.write(name, bytes);
    // The full path is returned because the command takes paths, and its report lines begin with
    // the path as it was given.
    return folder.file(name);
}

QList<QByteArray> numberedAnimals(int count)
{
    QList<QByteArray> animals;
    for (int i = 1; i <= count; ++i)
        animals << "animal " + QByteArray::number(i);
    return animals;
}

QStringList filesIn(const ProgramFolder &folder, const QString &sub)
{
    // A folder that does not exist gives an empty list, so a test can ask for its files without
    // checking for it first. Folders inside it are not listed.
    QStringList names = QDir(folder.file(sub)).entryList(QDir::Files);
    names.sort();
    return names;
}

// A KVTML 2 document in Spanish with the given entry texts (already XML).
QByteArray kvtml(const QByteArray &doctype, const QList<QByteArray> &texts, const QByteArray &title = "Casa")
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + doctype
        + "\n<kvtml version=\"2.0\"><information><title>" + title + "</title></information>"
          "<identifiers><identifier id=\"0\"><locale>es</locale></identifier></identifiers><entries>\n";
    // The texts go in without escaping, so a test can pass entity references or a stray closing
    // tag and have them reach the reader as they are.
    for (const QByteArray &text : texts)
        doc += "<entry><translation id=\"0\"><text>" + text + "</text></translation></entry>\n";
    return doc + "</entries></kvtml>\n";
}

}  // namespace

class TestWordImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void splitsEvenly_data();
    void splitsEvenly();
    void splitsALongListIntoNumberedTopics_data();
    void splitsALongListIntoNumberedTopics();
    void judgesPhrases_data();
    void judgesPhrases();
    void reportsWhatIsLeftOut();
    void writesTheCodePageBytes();
    void detectsTheEncoding_data();
    void detectsTheEncoding();
    void namesFromTheListOrTheFile();
    void cleansTopicNames_data();
    void cleansTopicNames();
    void numbersATakenName_data();
    void numbersATakenName();
    void readsAVocabularyFile();
    void neverFetchesOrExpandsEntities_data();
    void neverFetchesOrExpandsEntities();
    void refusesWhatItCannotRead_data();
    void refusesWhatItCannotRead();
    void statusFollowsTheFiles();
    void aFailedWriteLeavesNoTopic_data();
    void aFailedWriteLeavesNoTopic();
    void debianVocabularyPlays();
};

void TestWordImport::splitsEvenly_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("sizes");
    // No phrases give no parts at all, rather than one empty part.
    QTest::newRow("none") << 0 << QList<int>{};
    QTest::newRow("fifty in one") << 50 << QList<int>{50};
    // A part holds at most 50 phrases, so 51 need two. They are shared out as 26 and 25 instead of
    // 50 and 1, which would leave a topic with a single phrase.
    QTest::newRow("fifty-one in two") << 51 << QList<int>{26, 25};
    QTest::newRow("a hundred") << 100 << QList<int>{50, 50};
    // Three parts of 33 leave two phrases over, and these go to the first parts: 34, 34, 33.
    QTest::newRow("a hundred and one in three") << 101 << QList<int>{34, 34, 33};
    QTest::newRow("a hundred and twenty") << 120 << QList<int>{40, 40, 40};
}

void TestWordImport::splitsEvenly()
{
    QFETCH(int, count);
    QFETCH(QList<int>, sizes);
    QStringList phrases;
    // Each phrase is its own number, so a phrase lost, doubled or moved shows up when the parts
    // are joined again.
    for (int i = 0; i < count; ++i)
        phrases << QString::number(i);
    const QList<QStringList> parts = splitEvenly(phrases);
    QList<int> got;
    QStringList joined;
    for (const QStringList &part : parts) {
        got << int(part.size());
        joined += part;
    }
    QCOMPARE(got, sizes);
    QCOMPARE(joined, phrases);
}

void TestWordImport::splitsALongListIntoNumberedTopics_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    // The "#" line gives the topic's name and is not a phrase, so 120 phrases remain, as in the
    // vocabulary file below.
    QTest::newRow("plain list") << "animales.txt" << QByteArray("# Animales\n" + numberedAnimals(120).join('\n'));
    QTest::newRow("vocabulary file") << "animales.kvtml" << kvtml("", numberedAnimals(120), "Animales");
}

void TestWordImport::splitsALongListIntoNumberedTopics()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    ProgramFolder folder;
    const Run run = runOn(folder, {put(folder, name, bytes)});
    QCOMPARE(run.status, 0);
    // 120 phrases make three topics of 40, and a list that needs more than one topic gets a number
    // after the name in each of them, the first included.
    QCOMPARE(filesIn(folder, "Temas"), (QStringList{"ANIMALES 1.txt", "ANIMALES 2.txt", "ANIMALES 3.txt"}));
    // Runs on across the three files: the second begins at "animal 41" and the third at "animal
    // 81".
    int next = 1;
    for (int t = 1; t <= 3; ++t) {
        const auto read = readTextLines(folder.file(QStringLiteral("Temas/ANIMALES %1.txt").arg(t)));
        QVERIFY(read);
        // The name line and 40 phrases.
        QCOMPARE(read->lines.size(), 41);
        QCOMPARE(read->lines.first(), QStringLiteral("ANIMALES %1 [español]").arg(t));
        // In the list's order, each phrase once.
        for (int row = 1; row <= 40; ++row)
            QCOMPARE(read->lines.at(row), QStringLiteral("animal %1").arg(next++));
        QVERIFY(run.out.contains(QStringLiteral("Tema \"ANIMALES %1\" (40 frases) escrito en").arg(t)));
    }
}

void TestWordImport::judgesPhrases_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<int>("reason");  // -1: playable
    QTest::addColumn<QChar>("character");
    const int playable = -1;
    QTest::newRow("accents, eñe and digits") << QString::fromUtf8("Ñandú de 1990 pingüino") << playable << QChar();
    QTest::newRow("35 characters") << QString(35, u'a') << playable << QChar();
    QTest::newRow("36 characters") << QString(36, u'a') << int(LeftOutReason::TooLong) << QChar();
    // At 34 characters this is within the length limit, so the board alone refuses it. Its 42
    // slots in three rows are 14 to a row; "caballos caballo" needs 16, so the last word would
    // want a fourth row.
    QTest::newRow("a fourth row") << "caballos caballos caballos caballo" << int(LeftOutReason::DoesNotFit) << QChar();
    // "caballos cabra" is exactly 14 characters, so the last two words share the third row.
    QTest::newRow("three full rows") << "caballos caballos caballos cabra" << playable << QChar();
    // The long word does not fit beside "ab" and begins on the second row. Two rows of 14 take 28
    // letters, and the 29th has no slot.
    QTest::newRow("past the 42 slots") << "ab " + QString(29, u'x') << int(LeftOutReason::DoesNotFit) << QChar();
    QTest::newRow("up to the 42 slots") << "ab " + QString(28, u'x') << playable << QChar();
    QTest::newRow("hyphen") << "arco-iris" << int(LeftOutReason::Untypable) << QChar(u'-');
    // The letter ç exists in Windows-1252, so being in the code page is not enough: the character
    // must also be one the player can guess.
    QTest::newRow("cedilla") << QString::fromUtf8("garçon") << int(LeftOutReason::Untypable) << QChar(u'ç');
    QTest::newRow("outside the code page") << QString::fromUtf8("gato 猫") << int(LeftOutReason::Untypable) << QChar(u'猫');
    QTest::newRow("circumflex") << QString::fromUtf8("crêpe") << int(LeftOutReason::Untypable) << QChar(u'ê');
}

void TestWordImport::judgesPhrases()
{
    QFETCH(QString, phrase);
    QFETCH(int, reason);
    QFETCH(QChar, character);
    QChar found;
    const std::optional<LeftOutReason> problem = phraseProblem(phrase, &found);
    // No problem is turned into -1, the value the table uses for a playable phrase.
    QCOMPARE(problem ? int(*problem) : -1, reason);
    // The character is filled in for an untypable phrase alone. For the other reasons, and for a
    // playable phrase, it stays as it was, here a null QChar.
    QCOMPARE(found, character);
    if (!problem) {
        // What the rule lets through the game lays out without its cut message.
        FakePlatform platform;
        SharedState s;
        s.gPhrase = phrase;
        ePreparePhrase(s, platform);
        QVERIFY(platform.messages.isEmpty());
        // fitToBoard returns the board unchanged when nothing has to be cut, so equality means
        // that the whole phrase fits.
        QCOMPARE(fitToBoard(s.gPhraseBoard), s.gPhraseBoard);
    }
}

void TestWordImport::reportsWhatIsLeftOut()
{
    ProgramFolder folder;
    folder.write("English.txt", "");
    // The reported numbers are those of the lines in the file. The "#" line is 1 and the blank
    // line is 6, which is why "Cow" is reported at 7.
    const QByteArray list = "# Farm\n"
                            "cow\n"
                            "a cow that jumped over the moon again\n"
                            "kangaroo kangaroo kangaroo koalas\n"
                            "sheep's wool\n"
                            "\n"
                            "Cow\n"
                            "  goat   kid \n"
                            "goat kid\n";
    const Run run = runOn(folder, {put(folder, "farm.txt", list)});
    QCOMPARE(run.status, 0);
    const QString file = folder.file("farm.txt");
    // Repeats are found after blanks are tidied and without regard to case, so "  goat   kid " and
    // "goat kid" are the same phrase. The earlier line stays and the later one is reported with
    // its number.
    const QStringList expected{
        file + ":3: \"a cow that jumped over the moon again\" left out: 37 characters, more than 35",
        file + ":4: \"kangaroo kangaroo kangaroo koalas\" left out: it does not fit the board's three rows",
        file + ":5: \"sheep's wool\" left out: ''' cannot be guessed in the game",
        file + ":7: \"Cow\" left out: a repeat of line 2",
        file + ":9: \"goat kid\" left out: a repeat of line 8",
    };
    for (const QString &line : expected)
        QVERIFY2(run.out.contains(line + "\n"), qPrintable(run.out));
    // Left-out phrases do not fail the file: the status is 0, and the topic is written with the
    // two phrases that remain.
    QVERIFY(run.out.contains("Topic \"FARM\" (2 phrases) written to"));
    const auto read = readTextLines(folder.file("Topics/FARM.txt"));
    QVERIFY(read);
    QCOMPARE(read->lines, (QStringList{"FARM", "cow", "goat kid"}));
}

void TestWordImport::writesTheCodePageBytes()
{
    ProgramFolder folder;
    const Run run = runOn(folder, {put(folder, "frutas.txt", QString::fromUtf8("# Frutas\r\nManzana verde\r\npiña\r\nplátano\r\n").toUtf8())});
    QCOMPARE(run.status, 0);
    // The name goes out in capitals and the phrases in small letters, with CR LF and one byte for
    // each accented letter, though the list was UTF-8. The literal is split after F1 so that the
    // escape does not take in the "a".
    QCOMPARE(folder.read("Temas/FRUTAS.txt"), QByteArray("FRUTAS [espa\xF1ol]\r\nmanzana verde\r\npi\xF1" "a\r\npl\xE1tano\r\n"));
}

void TestWordImport::detectsTheEncoding_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("UTF-8") << QByteArray("pi\xC3\xB1" "a\n");
    QTest::newRow("UTF-8 with its mark") << QByteArray("\xEF\xBB\xBFpi\xC3\xB1" "a\n");
    // F1 followed by a plain "a" is not valid UTF-8, so the bytes are read as Windows-1252, where
    // F1 is ñ.
    QTest::newRow("Windows-1252") << QByteArray("pi\xF1" "a\n");
    // The length is given because the text contains zero bytes, at which the constructor would
    // otherwise stop.
    QTest::newRow("UTF-16 with its mark") << QByteArray("\xFF\xFEp\0i\0\xF1\0a\0\n\0", 12);
}

void TestWordImport::detectsTheEncoding()
{
    QFETCH(QByteArray, bytes);
    const WordList list = readPlainList(bytes);
    QVERIFY(!list.entries.isEmpty());
    // The encoding mark must not end up in the first phrase, where it would be an invisible extra
    // character.
    QCOMPARE(list.entries.first().text, QString::fromUtf8("piña"));
}

void TestWordImport::namesFromTheListOrTheFile()
{
    ProgramFolder folder;
    // Without a "#" line the file's name is the topic's; a "#" later on is just a bad phrase.
    const Run run = runOn(folder, {put(folder, "mis aves.txt", "loro\n#pato\ngarza\n")});
    QCOMPARE(run.status, 0);
    // The ending is dropped from the file's name, and the rest is put in capitals like a name from
    // a "#" line.
    QCOMPARE(filesIn(folder, "Temas"), QStringList{"MIS AVES.txt"});
    QCOMPARE(readTextLines(folder.file("Temas/MIS AVES.txt"))->lines, (QStringList{"MIS AVES [español]", "loro", "garza"}));
}

void TestWordImport::cleansTopicNames_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("name");
    QTest::newRow("capitals") << QString::fromUtf8("Números") << QString::fromUtf8("NÚMEROS");
    // Tabs and line ends count as blanks: a run of them becomes one space, and those at the ends
    // go.
    QTest::newRow("blanks between words") << " Animales\t del\r\nmundo " << "ANIMALES DEL MUNDO";
    // Control characters are dropped without leaving a space in their place.
    QTest::newRow("control characters") << QString::fromUtf8("Gatos\x01\x7F") << "GATOS";
    // The characters that cannot be written go first, and then the blank left at the end goes too.
    QTest::newRow("outside the code page") << QString::fromUtf8("Ropa 服装") << "ROPA";
    // "CAPITALES DE LOS PAISES" is 23 characters, one too many. The cut goes back to the last
    // whole word instead of leaving "PAISE".
    QTest::newRow("at most 22, cut after a word") << "Capitales de los paises del mundo" << "CAPITALES DE LOS";
    // "CAPITALES DE LOS PAIS" is 21 characters with a blank after it, so that word is complete and
    // must not be thrown away with the rest.
    QTest::newRow("a word ends at the cut") << "Capitales de los pais xyz" << "CAPITALES DE LOS PAIS";
    QTest::newRow("exactly 22") << "Capitales del mundo xy" << "CAPITALES DEL MUNDO XY";
    // There is no blank to go back to, so the word itself is cut at 22 characters.
    QTest::newRow("one word longer than 22") << "Supercalifragilisticoespialidoso" << "SUPERCALIFRAGILISTICOE";
}

void TestWordImport::cleansTopicNames()
{
    QFETCH(QString, title);
    QFETCH(QString, name);
    QCOMPARE(importTopicName(title), name);
}

void TestWordImport::numbersATakenName_data()
{
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("written");
    QTest::newRow("free") << QStringList{"DEMO.txt"} << "Frutas" << "FRUTAS.txt";
    QTest::newRow("taken") << QStringList{"FRUTAS.txt"} << "Frutas" << "FRUTAS (2).txt";
    // Names that differ in case alone are the same file on some systems, so a name in small
    // letters counts as taken.
    QTest::newRow("taken in small letters") << QStringList{"frutas.txt"} << "Frutas" << "FRUTAS (2).txt";
    QTest::newRow("taken twice") << QStringList{"FRUTAS.txt", "FRUTAS (2).txt"} << "Frutas" << "FRUTAS (3).txt";
    // CON is a reserved device name on Windows. It counts as taken even in an empty folder, so the
    // first free number is 2.
    QTest::newRow("a device name") << QStringList{} << "Con" << "CON (2).txt";
    QTest::newRow("taken, its ending in capitals") << QStringList{"FRUTAS.TXT"} << "Frutas" << "FRUTAS (2).txt";
    // Case is ignored for letters outside ASCII too: ñ and ú match Ñ and Ú.
    QTest::newRow("taken with accents, in small letters") << QStringList{QString::fromUtf8("ñandúes.txt")}
                                                         << QString::fromUtf8("Ñandúes") << QString::fromUtf8("ÑANDÚES (2).txt");
    // Just a .txt file can take a topic's name. The same name with another ending, or with none,
    // does not count.
    QTest::newRow("only another kind of file") << QStringList{"FRUTAS.md", "FRUTAS"} << "Frutas" << "FRUTAS.txt";
}

void TestWordImport::numbersATakenName()
{
    QFETCH(QStringList, present);
    QFETCH(QString, title);
    QFETCH(QString, written);
    ProgramFolder folder;
    for (const QString &name : present)
        folder.write("Temas/" + name, "NO TOCAR\r\nuno\r\n");
    const Run run = runOn(folder, {put(folder, "lista.txt", ("# " + title + "\nmanzana\npera\n").toUtf8())});
    QCOMPARE(run.status, 0);
    QVERIFY(filesIn(folder, "Temas").contains(written));
    // Without ".txt" the written name is also the first line expected in the file, so the number
    // is part of the topic's name and not of the file's name alone.
    const QString name = written.chopped(4);
    QCOMPARE(readTextLines(folder.file("Temas/" + written))->lines.first(), name + QString::fromUtf8(" [español]"));
    // A taken name must lead to a new file. The topics already there keep their exact bytes.
    for (const QString &old : present)
        QCOMPARE(folder.read("Temas/" + old), QByteArray("NO TOCAR\r\nuno\r\n"));
}

void TestWordImport::readsAVocabularyFile()
{
    const QString path = QFINDTESTDATA("data/vocabulary.kvtml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const WordList list = readKvtml(file.readAll());
    QCOMPARE(list.error, ListError::None);
    QCOMPARE(list.name, "Animales de granja");
    QCOMPARE(list.locale, "es_ES");
    QStringList texts;
    // An entry without text in the list's language stays in the list, marked and with its line
    // number, so that the report can point at it.
    for (const WordEntry &entry : list.entries)
        texts << (entry.noText ? QStringLiteral("(none, line %1)").arg(entry.line) : normalisedPhrase(entry.text));
    // The first identifier's translation of each entry, its own <text> only.
    QCOMPARE(texts, (QStringList{"vaca", "caballo de tiro", "(none, line 37)", "oveja", QString::fromUtf8("ñandú")}));

    ProgramFolder folder;
    const Run run = runOn(folder, {path});
    QCOMPARE(run.status, 0);
    // The left-out entry is the first thing printed, before the line about the written topic. An
    // entry without text does not fail the file.
    QVERIFY(run.out.startsWith(path + QString::fromUtf8(":37: \"\" omitida: no tiene texto en el idioma de la lista\n")));
    QCOMPARE(readTextLines(folder.file("Temas/ANIMALES DE GRANJA.txt"))->lines,
             (QStringList{QString::fromUtf8("ANIMALES DE GRANJA [español]"), "vaca", "caballo de tiro", "oveja", QString::fromUtf8("ñandú")}));
}

void TestWordImport::neverFetchesOrExpandsEntities_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    // The same document is read with each kind of line end, as the XML reader and the count of
    // DOCTYPE lines must agree in all three.
    QTest::newRow("LF") << QByteArray("\n");
    QTest::newRow("CR LF") << QByteArray("\r\n");
    QTest::newRow("CR") << QByteArray("\r");
}

void TestWordImport::neverFetchesOrExpandsEntities()
{
    QFETCH(QByteArray, lineEnd);
    ProgramFolder folder;
    // If anything named here were read, its words would turn up as phrases or in the report.
    folder.write("secret.txt", "secreto");
    // This file would define the word behind &fromdtd; if the reader followed the DOCTYPE's
    // address.
    folder.write("outside.dtd", "<!ENTITY fromdtd \"perro\">");
    // An absolute file address is used so that the files could be found from any working folder.
    // That way a missing word shows that they were not read, not that the address was wrong.
    const QByteArray base = "file://" + QDir(folder.path()).absolutePath().toUtf8() + "/";
    const QByteArray doctype = "<!DOCTYPE kvtml SYSTEM \"" + base + "outside.dtd\" [\n"
                               "  <!ENTITY secret SYSTEM \"" + base + "secret.txt\">\n"
                               "  <!ENTITY inner \"gato\">\n"
                               "  <!ENTITY lol \"&inner;&inner;&inner;&inner;\">\n"
                               "  <!-- a ] and a > in a comment -->\n"
                               "]>";
    // The report's line numbers count the DOCTYPE's lines, whatever ends them.
    const QByteArray document = kvtml(doctype, {"&secret;", "casa &inner;", "&lol;", "&fromdtd;", "mesa", "silla", "&#241;u"});
    // The line ends are changed on a copy of the finished document, so the expected line numbers
    // stay the same in each row.
    const QString path = put(folder, "casa.kvtml", QByteArray(document).replace("\n", lineEnd));
    const Run run = runOn(folder, {path});
    QCOMPARE(run.status, 0);
    // "&#241;" is a character reference and needs no declaration, so it is decoded to ñ and the
    // phrase is kept.
    QCOMPARE(readTextLines(folder.file("Temas/CASA.txt"))->lines, (QStringList{QString::fromUtf8("CASA [español]"), "mesa", "silla", QString::fromUtf8("ñu")}));
    for (int line : {9, 10, 11, 12})
        QVERIFY2(run.out.contains(QStringLiteral("casa.kvtml:%1: ").arg(line)), qPrintable(run.out));
    // "casa &inner;" is left out whole, since keeping only its plain part would make a phrase the
    // list does not contain.
    QCOMPARE(run.out.count("omitida: lleva una entidad XML, que no se expande"), 4);
    for (const char *word : {"secreto", "gato", "perro"})
        QVERIFY(!run.out.contains(word) && !run.err.contains(word));

    // Declared only in the DTD outside the file, which is never read: set aside the same way.
    const QByteArray outside = "<!DOCTYPE kvtml SYSTEM \"" + base + "outside.dtd\">";
    // The entity has no declaration in the document itself, which must not make the reader give
    // up: the entry is marked, and the next one is read normally.
    const WordList list = readKvtml(kvtml(outside, {"&fromdtd;", "mesa"}));
    QCOMPARE(list.error, ListError::None);
    QCOMPARE(list.entries.size(), 2);
    QVERIFY(list.entries.at(0).entity);
    QVERIFY(!list.entries.at(1).entity);
}

void TestWordImport::refusesWhatItCannotRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QByteArray good = kvtml("", {"mesa", "silla"});
    QTest::newRow("cut short") << good.left(good.size() / 2) << "not well-formed XML (line ";
    QTest::newRow("tags crossed") << kvtml("", {"mesa</entry>", "silla"}) << "not well-formed XML (line 4, column ";
    // The vocabulary is complete before the second root element, yet the whole file is refused:
    // reading has to go on to the end of the document.
    QTest::newRow("text after the end") << good + "<kvtml/>" << "not well-formed XML (line ";
    QTest::newRow("another format") << QByteArray("<?xml version=\"1.0\"?><html><body>mesa</body></html>") << "not a KDE vocabulary file";
    // The root element has the right name but lacks version="2.0", so it gets a message of its own
    // instead of the one for a foreign format.
    QTest::newRow("KVTML 1") << QByteArray("<?xml version=\"1.0\"?><kvtml encoding=\"UTF-8\"><e><o>mesa</o></e></kvtml>")
                             << "KVTML version 1; only version 2 is read";
    QTest::newRow("French") << QByteArray(good).replace("<locale>es</locale>", "<locale>fr</locale>")
                            << "the words are in \"fr\"; only Spanish (es) and English (en) lists become topics";
    QTest::newRow("no language") << QByteArray(good).replace("<locale>es</locale>", "")
                                 << "does not say which language its words are in";
    // "MESA" repeats "mesa", which leaves one phrase, and a topic needs at least two. The count is
    // taken after the left-out phrases are gone.
    QTest::newRow("one phrase") << kvtml("", {"mesa", "MESA"}) << "no topic: fewer than two phrases the game can play";
    QTest::newRow("no entries") << kvtml("", {}) << "no topic: fewer than two phrases the game can play";
}

void TestWordImport::refusesWhatItCannotRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    ProgramFolder folder;
    folder.write("English.txt", "");
    const QString path = put(folder, "list.kvtml", bytes);
    const Run run = runOn(folder, {path});
    QCOMPARE(run.status, 1);
    // The start alone is compared, because the positions inside some messages depend on where the
    // XML reader notices the error.
    QVERIFY2(run.err.startsWith(path + ": " + message), qPrintable(run.err));
    // One refused file gives one line, whatever went wrong in it.
    QVERIFY(run.err.endsWith("\n") && run.err.count("\n") == 1);
    // The topic folder is not made before there is something to write, so a refused list leaves no
    // empty folder behind.
    QVERIFY(!QFileInfo::exists(folder.file("Temas")));
    QVERIFY(!QFileInfo::exists(folder.file("Topics")));
}

void TestWordImport::statusFollowsTheFiles()
{
    ProgramFolder folder;
    const Run none = runOn(folder, {});
    // The status is 2 when no file is named, 1 when a file could not be imported and 0 otherwise.
    QCOMPARE(none.status, 2);
    QCOMPARE(none.err, "Uso: quorvix --import ARCHIVO...\n");

    const QString good = put(folder, "uno.txt", "mesa\nsilla\n");
    QCOMPARE(runOn(folder, {good}).status, 0);
    // The bad file comes first, which shows that its failure does not stop the ones after it. One
    // failure is enough to make the status 1.
    const Run mixed = runOn(folder, {folder.file("falta.txt"), good});
    QCOMPARE(mixed.status, 1);
    QCOMPARE(mixed.err, folder.file("falta.txt") + ": no se puede leer\n");
    // The good file was still read; the same list as the first import, it is not written twice.
    QVERIFY2(mixed.out.contains("ya importado"), qPrintable(mixed.out));
    // Importing the same list again must not give "UNO (2).txt": the topic is recognised by its
    // content before a number is looked for.
    QCOMPARE(filesIn(folder, "Temas"), QStringList{"UNO.txt"});

    // A topic folder that cannot be made: the failure is reported, not hidden.
    ProgramFolder blocked;
    blocked.write("Temas", "a file where the folder should be");
    const Run failed = runOn(blocked, {put(blocked, "dos.txt", "mesa\nsilla\n")});
    QCOMPARE(failed.status, 1);
    QVERIFY(failed.err.contains("dos.txt: no se pudo escribir "));
}

void TestWordImport::aFailedWriteLeavesNoTopic_data()
{
    QTest::addColumn<int>("step");
    // The column is a plain int because Qt Test needs a registered type for its columns. The test
    // casts it back to a WriteFault.
    QTest::newRow("write") << int(WriteFault::Write);
    QTest::newRow("flush") << int(WriteFault::Flush);
    QTest::newRow("last step") << int(WriteFault::Commit);
}

void TestWordImport::aFailedWriteLeavesNoTopic()
{
    QFETCH(int, step);
    ProgramFolder folder;
    const QString list = put(folder, "dos.txt", "mesa\nsilla\n");
    // The list itself was written by the folder helper beforehand, so the fault hits just the
    // topic file.
    const Run run = runOn(folder, {list}, static_cast<WriteFault>(step));
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains("dos.txt: no se pudo escribir " + folder.file("Temas/DOS.txt")), qPrintable(run.err));
    // Neither a half-written topic nor the empty file that held its name.
    QCOMPARE(filesIn(folder, "Temas"), QStringList{});
}

void TestWordImport::debianVocabularyPlays()
{
    const QDir kvtmlRoot(QStringLiteral("/usr/share/apps/kvtml"));
    QStringList files;
    // The lists are kept by language, and both folders go into a single run.
    for (const QString language : {"es", "en"}) {
        const QDir dir(kvtmlRoot.filePath(language));
        for (const QString &name : dir.entryList({"*.kvtml"}, QDir::Files, QDir::Name))
            files << dir.filePath(name);
    }
    // scripts/build installs the lists with the test packages: without them this fails, so
    // that no run looks complete with the import of the real lists left out.
    if (files.isEmpty())
        QFAIL("Debian's word lists are missing: install kdeedu-kvtml-data (scripts/build does)");
    // From here on a Qt warning fails the test, so a problem that is merely logged while the real
    // lists are read does not pass unnoticed.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));

    ProgramFolder folder;
    const Run run = runOn(folder, files);
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QVERIFY(run.err.isEmpty());
    for (const bool english : {false, true}) {
        // A new state for each language, since eLoadWords reads the folder that gEnglish picks.
        SharedState s = folder.state();
        s.gEnglish = english;
        const QDir topics(s.path(topicFolderName(s)));
        const QStringList written = listTopicFiles(topics.path());
        eLoadWords(s);
        // The listing and the store have the same order, so index t means the same topic in both
        // below.
        QCOMPARE(s.gTopics.size(), written.size());
        int phrases = 0;
        for (qsizetype t = 0; t < written.size(); ++t) {
            const auto lines = readTextLines(topics.filePath(written.at(t)));
            // A file that was incomplete or had more than kTopicRows lines would end the loading
            // there and leave the topics after it empty.
            QVERIFY(lines && lines->complete && lines->lines.size() <= kTopicRows);
            for (qsizetype row = 0; row < lines->lines.size(); ++row)
                QCOMPARE(s.gTopics[t][row], lines->lines.at(row).toUpper());
            // The name and at least two phrases, the least the import accepts.
            QVERIFY(lines->lines.size() >= 3);
            // Row 0 is the topic's name and is not played, so the phrases start at row 1. The loop
            // also counts them for the summary.
            for (int row = 1; row < lines->lines.size(); ++row, ++phrases) {
                // A new platform for each phrase, so that a message found below belongs to that
                // phrase.
                FakePlatform platform;
                s.gPhrase = s.gTopics[t][row];
                // The phrase was judged in small letters during the import and is judged again
                // here in the capitals the game plays with.
                QVERIFY2(!phraseProblem(s.gPhrase), qPrintable(s.gPhrase));
                ePreparePhrase(s, platform);
                QVERIFY(platform.messages.isEmpty());
                QCOMPARE(fitToBoard(s.gPhraseBoard), s.gPhraseBoard);
            }
        }
        qInfo("%s: %lld topics, %d phrases, from %lld files", english ? "English" : "Spanish", qlonglong(written.size()),
              phrases, qlonglong(files.filter(english ? "/en/" : "/es/").size()));
    }
    // The folder has no English.txt, so the report is in Spanish, also for the English lists, and
    // this one word finds the left-out entries of both.
    qInfo("%lld entries left out", qlonglong(run.out.count(" omitida: ")));
}

// The import is a command without windows, so a QCoreApplication is enough to run its tests.
QTEST_GUILESS_MAIN(TestWordImport)
#include "tst_word_import.moc"

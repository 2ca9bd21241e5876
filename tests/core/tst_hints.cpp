/*
 * Follows hints from the comments of a vocabulary file to the hint file beside a topic and back to
 * a lookup by phrase. The small tests cover the steps on their own: tidying a hint, writing and
 * reading the file, parsing its lines, matching a phrase. The import tests build a list with
 * vocabulary(), run it through import() in a ProgramFolder of their own, then look at the files
 * left in Temas and at the text of the report. They also fix when an existing hint file is kept
 * and when it is removed.
 */
#include "core/hints.h"
#include "core/import_command.h"
#include "core/text_file.h"
#include "support/program_folder.h"

#include <QDir>
#include <QTextStream>
#include <QtTest>

using namespace qx;

namespace {

// A Spanish KDE vocabulary file whose entries are (word, comment) pairs; an empty comment
// gives an entry without one.
QByteArray vocabulary(const QList<QPair<QByteArray, QByteArray>> &entries)
{
    QByteArray doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kvtml version=\"2.0\"><information><title>Animales"
                     "</title></information><identifiers><identifier id=\"0\"><locale>es</locale></identifier>"
                     "</identifiers><entries>\n";
    for (const auto &[word, comment] : entries) {
        doc += "<entry><translation id=\"0\">";
        // KDE's lists put the comment after the word; some before it.
        if (!comment.isEmpty() && word.startsWith('b'))
            doc += "<comment>" + comment + "</comment><text>" + word + "</text>";
        else
            doc += "<text>" + word + "</text>" + (comment.isEmpty() ? QByteArray() : "<comment>" + comment + "</comment>");
        doc += "</translation></entry>\n";
    }
    return doc + "</entries></kvtml>\n";
}

// What one import gave back: its status, -1 until runImport has returned, and the text it wrote to
// each of its two streams.
struct Run {
    int status = -1;
    QString out, err;
};

// Writes the list as animales.kvtml in the program folder, over the one of an earlier call, and
// imports it. The title inside the list is constant, so each call aims at the topic ANIMALES; a
// test that calls this twice on one folder is importing the same topic again.
Run import(const ProgramFolder &folder, const QByteArray &list)
{
    folder.write("animales.kvtml", list);
    Run run;
    QTextStream out(&run.out), err(&run.err);
    run.status = runImport(folder.path(), {folder.file("animales.kvtml")}, false, out, err);
    return run;
}

}  // namespace

// Qt Test runs initTestCase once before the other slots. Tests that touch files make their own
// ProgramFolder, so they share no state and can run in any order.
class TestHints : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void hintTextFitsOneLine_data();
    void hintTextFitsOneLine();
    void readsTheFileItWrites();
    void findsAPhraseByItsText_data();
    void findsAPhraseByItsText();
    void parsesOnlyWholeLines();
    void hintFileSitsBesideTheTopic_data();
    void hintFileSitsBesideTheTopic();
    void importKeepsTheComments();
    void importReportsAHintItCouldNotKeepWhole();
    void importWithoutCommentsWritesNoHintFile();
    void anUnwritableHintFileLeavesTheTopicImported();
    void aListImportedAgainGivesHintsOnlyWhereNone();
};

// Three imports of one list: the first writes topic and hints, the second finds the topic there
// without hints and adds them, the third finds a hint file and leaves it alone.
void TestHints::aListImportedAgainGivesHintsOnlyWhereNone()
{
    ProgramFolder folder;
    const QByteArray list = vocabulary({{"oso", "Grande"}, {"gato", "Felino"}});
    QCOMPARE(import(folder, list).status, 0);
    // As a topic imported before hints were kept: no hint file; the same list again gives them.
    QVERIFY(QFile::remove(folder.file("Temas/ANIMALES.hints")));
    Run again = import(folder, list);
    QVERIFY2(again.out.contains(QString::fromUtf8("ya importado")), qPrintable(again.out));
    QCOMPARE(TopicHints(readHints(folder.file("Temas/ANIMALES.txt"))).hintFor("GATO"), "Felino");
    QVERIFY(!QFileInfo::exists(folder.file("Temas/ANIMALES (2).txt")));
    // A hint file of its own (changed in the inventor) is never written over.
    folder.write("Temas/ANIMALES.hints", "gato\tMio\r\n");
    // The kept file has no line for "oso", though the list has a hint for it: an existing file is
    // left whole, not filled up phrase by phrase.
    again = import(folder, list);
    QCOMPARE(folder.read("Temas/ANIMALES.hints"), QByteArray("gato\tMio\r\n"));
}

void TestHints::hintTextFitsOneLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<bool>("changed");
    QTest::newRow("plain") << "Un animal grande" << "Un animal grande" << false;
    // Tidying blanks does not count as a change; changed is for text that was lost.
    QTest::newRow("blanks and line breaks") << "  Un\tanimal\r\n grande  " << "Un animal grande" << false;
    QTest::newRow("accents of the code page") << QString::fromUtf8("Mamífero marino, ¿sí?") << QString::fromUtf8("Mamífero marino, ¿sí?") << false;
    // Taking out Ω leaves two blanks, which become one, and taking out Ł leaves a blank at the
    // end, which is trimmed.
    QTest::newRow("outside the code page") << QString::fromUtf8("Letra griega Ω y Ł") << QString::fromUtf8("Letra griega y") << true;
    // Only the escape character and the direction mark U+202E go; the printable "[2J" after the
    // escape stays.
    QTest::newRow("control and format characters") << QString::fromUtf8("a\x1B[2Jb\u202Ec") << "a[2Jbc" << true;
    QTest::newRow("nothing left") << QString::fromUtf8("ΩΩ") << QString() << true;
    // 30 copies of 8 characters make 240. 18 words with the blanks between them take 18 * 8 - 1 =
    // 143 characters and a 19th would need 151, so the expected text depends on kHintLength lying
    // from 143 to 150.
    const QString words = QStringLiteral("palabra ").repeated(30);
    QTest::newRow("too long: cut after a word") << words << QStringLiteral("palabra ").repeated(18).trimmed() << true;
    // With no blank to cut at, the word is cut at the limit itself.
    QTest::newRow("one endless word") << QStringLiteral("x").repeated(400) << QStringLiteral("x").repeated(kHintLength) << true;
}

void TestHints::hintTextFitsOneLine()
{
    QFETCH(QString, text);
    QFETCH(QString, hint);
    QFETCH(bool, changed);
    // Starts as the opposite of the expected answer, so hintText has to set it in both cases;
    // leaving it untouched would fail.
    bool wasChanged = !changed;
    QCOMPARE(hintText(text, &wasChanged), hint);
    QCOMPARE(wasChanged, changed);
    QVERIFY(hint.size() <= kHintLength);
}

void TestHints::readsTheFileItWrites()
{
    ProgramFolder folder;
    const QString topic = folder.file("Temas/ANIMALES.txt");
    // Only the folder is made. The topic file itself is never written here, so writing and reading
    // hints must work from its path alone.
    QDir().mkpath(folder.file("Temas"));
    const QList<PhraseHint> hints{{"oso", QString::fromUtf8("Un animal grande y pesado, con una piel muy gruesa")},
                                  {"gato", QString()},
                                  {QString::fromUtf8("delfín"), QString::fromUtf8("Mamífero marino")}};
    QVERIFY(writeHints(topic, hints));
    // Windows-1252 with CR LF, the phrase, a tab, the hint; a phrase without a hint has no line.
    QCOMPARE(folder.read("Temas/ANIMALES.hints"),
             QByteArray("oso\tUn animal grande y pesado, con una piel muy gruesa\r\ndelf\xEDn\tMam\xED" "fero marino\r\n"));
    // Three phrases went in and two come back, in their order: "gato" had no hint, so "delfín" is
    // now at index 1.
    const QList<PhraseHint> read = readHints(topic);
    QCOMPARE(read.size(), 2);
    QCOMPARE(read.at(1).phrase, QString::fromUtf8("delfín"));
    QCOMPARE(read.at(1).hint, QString::fromUtf8("Mamífero marino"));

    // The last hint removed: no stale file stays behind.
    QVERIFY(writeHints(topic, {{"oso", QString()}}));
    QVERIFY(!QFileInfo::exists(folder.file("Temas/ANIMALES.hints")));
    QVERIFY(readHints(topic).isEmpty());
}

void TestHints::findsAPhraseByItsText_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("hint");
    QTest::newRow("as the file holds it") << QString::fromUtf8("delfín") << "Marino";
    QTest::newRow("as the game holds it") << "DELFIN" << "Marino";
    QTest::newRow("capitals with the accent") << QString::fromUtf8("DELFÍN") << "Marino";
    QTest::newRow("blanks between words") << "  OSO   PARDO " << "Grande";
    // Accents are overlooked, as DELFIN finds "delfín", but Ñ is a letter of its own: NANDU must
    // not find "ñandú".
    QTest::newRow("Ñ is not N") << "NANDU" << QString();
    QTest::newRow("another phrase") << "GATO" << QString();
}

void TestHints::findsAPhraseByItsText()
{
    QFETCH(QString, phrase);
    QFETCH(QString, hint);
    const TopicHints hints({{QString::fromUtf8("delfín"), "Marino"}, {"oso pardo", "Grande"}, {QString::fromUtf8("ñandú"), "Ave"}});
    QCOMPARE(hints.hintFor(phrase), hint);
}

void TestHints::parsesOnlyWholeLines()
{
    // The first three lines lack a tab, a phrase or a hint and are dropped. The empty "oso" line
    // does not claim the phrase, so "Primera" is kept, and "OSO" is then the same phrase again and
    // loses to it.
    const QList<PhraseHint> hints = parseHintLines({"sin tabulador", "\tsin frase", "oso\t", "oso\tPrimera",
                                                    "OSO\tSegunda", "gato\tUno\tcon otro tabulador"});
    QCOMPARE(hints.size(), 2);
    QCOMPARE(hints.at(0).phrase, "oso");
    QCOMPARE(hints.at(0).hint, "Primera");
    // A tab inside the hint is a blank: the first tab alone ends the phrase.
    QCOMPARE(hints.at(1).hint, "Uno con otro tabulador");
}

void TestHints::hintFileSitsBesideTheTopic_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("hints");
    QTest::newRow("topic") << "/j/Temas/ANIMALES.txt" << "/j/Temas/ANIMALES.hints";
    QTest::newRow("capital extension") << "/j/Temas/NOTAS.TXT" << "/j/Temas/NOTAS.hints";
    // Only the last extension is replaced.
    QTest::newRow("dots in the name") << "/j/Topics/a.b.txt" << "/j/Topics/a.b.hints";
}

void TestHints::hintFileSitsBesideTheTopic()
{
    QFETCH(QString, topic);
    QFETCH(QString, hints);
    QCOMPARE(hintFilePath(topic), hints);
}

void TestHints::importKeepsTheComments()
{
    ProgramFolder folder;
    // "ballena" begins with b, so its comment stands before the word in the file; "gato" has no
    // comment and that of "perro" is only blanks. Hence two hints from four entries. The literal
    // is split after \xAD because the f and e that follow would be read as more hex digits.
    const Run run = import(folder, vocabulary({{"oso", "Un animal grande y pesado, con una piel muy gruesa"},
                                               {"gato", ""},
                                               {"ballena", "Mam\xC3\xAD" "fero marino"},
                                               {"perro", "  "}}));
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    // The topic file is exactly what it always was.
    QCOMPARE(folder.read("Temas/ANIMALES.txt"), QByteArray("ANIMALES [espa\xF1ol]\r\noso\r\ngato\r\nballena\r\nperro\r\n"));
    const TopicHints hints(readHints(folder.file("Temas/ANIMALES.txt")));
    QCOMPARE(hints.size(), 2);
    QCOMPARE(hints.hintFor("OSO"), "Un animal grande y pesado, con una piel muy gruesa");
    QCOMPARE(hints.hintFor("BALLENA"), QString::fromUtf8("Mamífero marino"));
    QVERIFY(hints.hintFor("GATO").isEmpty());
    QVERIFY2(run.out.contains(QString::fromUtf8("Pistas de \"ANIMALES\" (2) escritas en ")), qPrintable(run.out));
}

void TestHints::importReportsAHintItCouldNotKeepWhole()
{
    ProgramFolder folder;
    const Run run = import(folder, vocabulary({{"oso", "Letra \xCE\xA9 griega"}, {"gato", "Felino"}}));
    QCOMPARE(run.status, 0);
    QCOMPARE(TopicHints(readHints(folder.file("Temas/ANIMALES.txt"))).hintFor("OSO"), "Letra griega");
    // The import still succeeds and keeps what is left of the hint; the report names the list's
    // line, 3 for the first entry, and the text as it was stored.
    QVERIFY2(run.out.contains(QString::fromUtf8(":3: la pista de \"oso\" queda como \"Letra griega\"")), qPrintable(run.out));
}

void TestHints::importWithoutCommentsWritesNoHintFile()
{
    ProgramFolder folder;
    // A stale hint file of an older topic of that name would lend its hints to the new one.
    folder.write("Temas/ANIMALES.hints", "oso\tViejo\r\n");
    // Neither entry has a comment, so the import has to delete the old file, not merely write
    // none.
    const Run run = import(folder, vocabulary({{"oso", ""}, {"gato", ""}}));
    QCOMPARE(run.status, 0);
    QVERIFY(QFileInfo::exists(folder.file("Temas/ANIMALES.txt")));
    QVERIFY(!QFileInfo::exists(folder.file("Temas/ANIMALES.hints")));
    QVERIFY(!run.out.contains(QStringLiteral("Pistas")));
}

void TestHints::anUnwritableHintFileLeavesTheTopicImported()
{
    ProgramFolder folder;
    // A folder where the hint file would go: no writer can put a file there.
    QVERIFY(QDir().mkpath(folder.file("Temas/ANIMALES.hints")));
    const Run run = import(folder, vocabulary({{"oso", "Grande"}, {"gato", "Felino"}}));
    QCOMPARE(run.status, 0);
    // The name line and the two phrases: the topic is complete although its hints failed. The
    // status stays 0 and the failure is told only in the error text.
    QCOMPARE(readTextLines(folder.file("Temas/ANIMALES.txt"))->lines.size(), 3);
    QVERIFY2(run.err.contains(QString::fromUtf8("ANIMALES.hints; el tema se juega sin pistas")), qPrintable(run.err));
    QVERIFY(!run.out.contains(QStringLiteral("Pistas")));
}

QTEST_GUILESS_MAIN(TestHints)
#include "tst_hints.moc"

/*
 * Runs whole imports of small word lists and compares the topic files and the report, line by
 * line, with what is expected. The first table covers the tidying of names and entries, the second
 * a list imported twice, the third a topic already on disk under a Windows-1252 name. Each row
 * gets a fresh ProgramFolder, and report lines are counted as well as searched for, so an extra
 * remark fails a test just as a missing one does.
 */
#include "core/import_command.h"
#include "core/text_file.h"
#include "support/program_folder.h"

#include <QDir>
#include <QTextStream>
#include <QtTest>

using namespace qx;

// Imported names and entries as a player would have written them in the inventor: a long name
// cut after a word, the file name's "_" a blank, the end punctuation a sentence carries taken
// off instead of the whole entry; each change is said in the report.
class TestImportAsWritten : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void writesWhatAPlayerWould_data();
    void writesWhatAPlayerWould();
    void aListImportedAgainIsWrittenOnce_data();
    void aListImportedAgainIsWrittenOnce();
    void aTopicNamedInWindowsBytesIsTheSameName_data();
    void aTopicNamedInWindowsBytesIsTheSameName();
};

// The expected phrases are in small letters while the report keeps the entry's own capitals:
// "¡Hola, amigo!" is written as "hola amigo" but reported as "Hola amigo". Numbers in the report
// are lines of the imported file, counted from 1.
void TestImportAsWritten::writesWhatAPlayerWould_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("topicFile");     // in Temas/
    QTest::addColumn<QStringList>("phrases");   // as written, after the name line
    QTest::addColumn<QStringList>("reported");  // lines of the report, after "<file>"

    // The name comes from the "#" line, not from capitales.txt, and that line is no phrase. The
    // cut falls after "CIUDADES", at 20 characters, and its report line has no line number because
    // it concerns the topic.
    QTest::newRow("a long name, cut after a word")
        << "capitales.txt" << QByteArray("# Capitales y ciudades importantes\nroma\nlima\n") << "CAPITALES Y CIUDADES.txt"
        << QStringList{"roma", "lima"}
        << QStringList{": el nombre \"Capitales y ciudades importantes\" es largo para un tema; se acortó a \"CAPITALES Y CIUDADES\""};
    // Without a "#" line the file name gives the topic name. Turning "_" into a blank is not
    // reported.
    QTest::newRow("an underscore of the file name")
        << "mis_palabras_1.txt" << QByteArray("mesa\nsilla\n") << "MIS PALABRAS 1.txt" << QStringList{"mesa", "silla"}
        << QStringList{};
    // The report has two wordings: one for marks taken off the ends only, another when a mark
    // between words became a blank, as in the third entry. The fourth entry needs no change and
    // gets no line.
    QTest::newRow("opening and closing marks")
        << "saludos.txt" << QString::fromUtf8("¿qué tal?\nhola!\n¡adiós, amigo!...\nbuenos días\n").toUtf8() << "SALUDOS.txt"
        << QStringList{QString::fromUtf8("qué tal"), "hola", QString::fromUtf8("adiós amigo"), QString::fromUtf8("buenos días")}
        << QStringList{QString::fromUtf8(":1: \"¿qué tal?\" queda como \"qué tal\": sin la puntuación de sus extremos"),
                       ":2: \"hola!\" queda como \"hola\": sin la puntuación de sus extremos",
                       QString::fromUtf8(":3: \"¡adiós, amigo!...\" queda como \"adiós amigo\": sin su puntuación (entre palabras, un blanco)")};
    // Marks between words part them as a blank would; a mark inside a word is the word's own.
    QTest::newRow("punctuation between words")
        << "frases.txt" << QString::fromUtf8("¡Hola, amigo!\nuno;dos\ntres : cuatro\n¿Qué? No sé\n3.14\n").toUtf8() << "FRASES.txt"
        << QStringList{"hola amigo", "uno dos", "tres cuatro", QString::fromUtf8("qué no sé")}
        << QStringList{QString::fromUtf8(":1: \"¡Hola, amigo!\" queda como \"Hola amigo\": sin su puntuación (entre palabras, un blanco)"),
                       ":2: \"uno;dos\" queda como \"uno dos\": sin su puntuación (entre palabras, un blanco)",
                       ":3: \"tres : cuatro\" queda como \"tres cuatro\": sin su puntuación (entre palabras, un blanco)",
                       QString::fromUtf8(":4: \"¿Qué? No sé\" queda como \"Qué No sé\": sin su puntuación (entre palabras, un blanco)"),
                       ":5: \"3.14\" omitida: '.' no se puede adivinar en el juego"};
    // Trimming would leave nothing, so the entry is omitted as it stands and the reason names its
    // first character.
    QTest::newRow("an entry of punctuation alone")
        << "signos.txt" << QByteArray("?!\nuno\ndos\n") << "SIGNOS.txt" << QStringList{"uno", "dos"}
        << QStringList{":1: \"?!\" omitida: '?' no se puede adivinar en el juego"};
    QTest::newRow("trimmed into a repeat")
        << "eco.txt" << QByteArray("eco\neco.\notro\n") << "ECO.txt" << QStringList{"eco", "otro"}
        << QStringList{":2: \"eco.\" omitida: repetida (línea 1)"};
}

void TestImportAsWritten::writesWhatAPlayerWould()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, topicFile);
    QFETCH(QStringList, phrases);
    QFETCH(QStringList, reported);
    ProgramFolder folder;
    folder.write(fileName, bytes);
    const QString file = folder.file(fileName);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    // The status is 0 in each row, also where entries were shortened or omitted: those are remarks
    // in the report, not errors.
    QCOMPARE(runImport(folder.path(), {file}, false, outStream, errStream), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QStringList written = QDir(folder.file("Temas")).entryList(QDir::Files);
    // Comparing the whole listing also shows that no second topic or other file was left in Temas.
    QCOMPARE(written, QStringList{topicFile});
    const auto read = readTextLines(folder.file("Temas/" + topicFile));
    QVERIFY(read);
    QCOMPARE(read->lines.mid(1), phrases);
    for (const QString &line : reported)
        QVERIFY2(out.contains(file + line + "\n"), qPrintable(out));
    // Nothing else is said of the entries: one line per change, one per topic.
    QCOMPARE(out.count(u'\n'), reported.size() + 1);
}

void TestImportAsWritten::aListImportedAgainIsWrittenOnce_data()
{
    QTest::addColumn<QByteArray>("first");
    QTest::addColumn<QByteArray>("second");    // the same file, imported later
    QTest::addColumn<QStringList>("files");    // in Temas/ after both
    QTest::addColumn<QStringList>("reported");  // of the second import, after "Tema "

    // More phrases than one topic takes, so the list is split into "ANIMALES 1" and "ANIMALES 2";
    // on the second import each part has to be recognised by itself.
    QByteArray sixty;
    for (int i = 1; i <= 60; ++i)
        sixty += "frase " + QByteArray::number(i) + "\n";
    QTest::newRow("the same list") << QByteArray("oso\nlobo\n") << QByteArray("oso\nlobo\n")
                                   << QStringList{"ANIMALES.txt"}
                                   << QStringList{"\"ANIMALES\" ya importado: %1/ANIMALES.txt tiene sus mismas frases; no se escribe otra vez"};
    // Phrases are compared once tidied: "Oso." and "oso", or "lobo" and "  LOBO", are the same.
    // Blanks and capitals bring no remark of their own, so the second report is one line.
    QTest::newRow("the same phrases, written another way") << QByteArray("Oso.\nlobo\n") << QByteArray("oso\n  LOBO\n")
                                                           << QStringList{"ANIMALES.txt"}
                                                           << QStringList{"\"ANIMALES\" ya importado: %1/ANIMALES.txt tiene sus mismas frases; no se escribe otra vez"};
    QTest::newRow("a list split in two") << sixty << sixty << QStringList{"ANIMALES 1.txt", "ANIMALES 2.txt"}
                                         << QStringList{"\"ANIMALES 1\" ya importado: %1/ANIMALES 1.txt tiene sus mismas frases; no se escribe otra vez",
                                                        "\"ANIMALES 2\" ya importado: %1/ANIMALES 2.txt tiene sus mismas frases; no se escribe otra vez"};
    // "ANIMALES (2).txt" is listed first because a blank sorts before a full stop.
    QTest::newRow("a phrase more is a new topic") << QByteArray("oso\nlobo\n") << QByteArray("oso\nlobo\nzorro\n")
                                                  << QStringList{"ANIMALES (2).txt", "ANIMALES.txt"}
                                                  << QStringList{"\"ANIMALES (2)\" (3 frases) escrito en %1/ANIMALES (2).txt"};
}

// An import made twice (or two copies of one list) leaves one topic, not "ANIMALES (2)".
void TestImportAsWritten::aListImportedAgainIsWrittenOnce()
{
    QFETCH(QByteArray, first);
    QFETCH(QByteArray, second);
    QFETCH(QStringList, files);
    QFETCH(QStringList, reported);
    ProgramFolder folder;
    const QString file = folder.file("animales.txt");
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    folder.write("animales.txt", first);
    QCOMPARE(runImport(folder.path(), {file}, false, outStream, errStream), 0);
    // files.last() must be a file the first import wrote. It is in each row: "ANIMALES.txt", or
    // "ANIMALES 2.txt" for the split list. Its bytes are kept to show that the second import did
    // not touch it.
    const QByteArray firstBytes = folder.read("Temas/" + files.last());
    // The stream goes on writing to this same string; emptying it leaves only the second import's
    // report for the count at the end.
    out.clear();
    folder.write("animales.txt", second);
    QCOMPARE(runImport(folder.path(), {file}, false, outStream, errStream), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    QCOMPARE(QDir(folder.file("Temas")).entryList(QDir::Files), files);
    QCOMPARE(folder.read("Temas/" + files.last()), firstBytes);
    const QString topics = folder.file("Temas");
    // The %1 of a row stands for the Temas folder, whose path is known only once the test runs.
    for (const QString &line : reported)
        QVERIFY2(out.contains("Tema " + line.arg(topics) + "\n"), qPrintable(out));
    QCOMPARE(out.count(u'\n'), reported.size());
}

void TestImportAsWritten::aTopicNamedInWindowsBytesIsTheSameName_data()
{
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<QByteArray>>("files");  // in Temas/ afterwards, by their bytes
    QTest::addColumn<QString>("reported");          // after "Tema "
    QTest::newRow("the same phrases") << QByteArray("con leche\nsolo\n") << QList<QByteArray>{"CAF\xC9.txt"}
                                      << QString::fromUtf8("\"CAFÉ\" ya importado: %1/CAFÉ.txt tiene sus mismas frases; no se escribe otra vez");
    // Other phrases under a taken name get a new file with "(2)". The new name is in UTF-8, C3 89
    // for É, and comes first because byte C3 is below C9; the old file keeps its single byte.
    QTest::newRow("other phrases") << QByteArray("cortado\nsolo\n") << QList<QByteArray>{"CAF\xC3\x89 (2).txt", "CAF\xC9.txt"}
                                   << QString::fromUtf8("\"CAFÉ (2)\" (2 frases) escrito en %1/CAFÉ (2).txt");
}

// A topic copied from a Windows-1252 system ("CAF\xC9.txt") reads "CAFÉ.txt" in the game: the
// import of a list "café" takes it for that name, as the player would, and finds it already
// there when it holds the same phrases.
void TestImportAsWritten::aTopicNamedInWindowsBytesIsTheSameName()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<QByteArray>, files);
    QFETCH(QString, reported);
    ProgramFolder folder;
    // writeNamed takes the name as bytes, since a lone C9 could not pass through a QString and
    // come out the same. The contents are Windows-1252 too, with F1 for ñ.
    folder.writeNamed("Temas/CAF\xC9.txt", "CAF\xC9 [espa\xF1ol]\r\ncon leche\r\nsolo\r\n");
    folder.write(QString::fromUtf8("café.txt"), list);
    QString out, err;
    QTextStream outStream(&out), errStream(&err);
    QCOMPARE(runImport(folder.path(), {folder.file(QString::fromUtf8("café.txt"))}, false, outStream, errStream), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    // Names are compared as bytes: as text, both spellings would read CAFÉ and a renamed old file
    // would go unnoticed.
    QCOMPARE(folder.names("Temas"), files);
    // In both rows the old topic must keep its contents byte for byte, also when a second one is
    // written beside it.
    QCOMPARE(folder.readNamed("Temas/CAF\xC9.txt"), QByteArray("CAF\xC9 [espa\xF1ol]\r\ncon leche\r\nsolo\r\n"));
    QVERIFY2(out.contains("Tema " + reported.arg(folder.file("Temas")) + "\n"), qPrintable(out));
}

QTEST_GUILESS_MAIN(TestImportAsWritten)
#include "tst_import_as_written.moc"

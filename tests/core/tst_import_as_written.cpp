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
};

void TestImportAsWritten::writesWhatAPlayerWould_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("topicFile");     // in Temas/
    QTest::addColumn<QStringList>("phrases");   // as written, after the name line
    QTest::addColumn<QStringList>("reported");  // lines of the report, after "<file>"

    QTest::newRow("a long name, cut after a word")
        << "capitales.txt" << QByteArray("# Capitales y ciudades importantes\nroma\nlima\n") << "CAPITALES Y CIUDADES.txt"
        << QStringList{"roma", "lima"}
        << QStringList{": el nombre \"Capitales y ciudades importantes\" es largo para un tema; se acortó a \"CAPITALES Y CIUDADES\""};
    QTest::newRow("an underscore of the file name")
        << "mis_palabras_1.txt" << QByteArray("mesa\nsilla\n") << "MIS PALABRAS 1.txt" << QStringList{"mesa", "silla"}
        << QStringList{};
    QTest::newRow("opening and closing marks")
        << "saludos.txt" << QString::fromUtf8("¿qué tal?\nhola!\n¡adiós, amigo!...\nbuenos días\n").toUtf8() << "SALUDOS.txt"
        << QStringList{QString::fromUtf8("qué tal"), "hola", QString::fromUtf8("buenos días")}
        << QStringList{QString::fromUtf8(":1: \"¿qué tal?\" queda como \"qué tal\": sin la puntuación de sus extremos"),
                       ":2: \"hola!\" queda como \"hola\": sin la puntuación de sus extremos",
                       QString::fromUtf8(":3: \"¡adiós, amigo!...\" omitida: ',' no se puede adivinar en el juego")};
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
    QCOMPARE(runImport(folder.path(), {file}, false, outStream, errStream), 0);
    QVERIFY2(err.isEmpty(), qPrintable(err));
    const QStringList written = QDir(folder.file("Temas")).entryList(QDir::Files);
    QCOMPARE(written, QStringList{topicFile});
    const auto read = readTextLines(folder.file("Temas/" + topicFile));
    QVERIFY(read);
    QCOMPARE(read->lines.mid(1), phrases);
    for (const QString &line : reported)
        QVERIFY2(out.contains(file + line + "\n"), qPrintable(out));
    // Nothing else is said of the entries: one line per change, one per topic.
    QCOMPARE(out.count(u'\n'), reported.size() + 1);
}

QTEST_GUILESS_MAIN(TestImportAsWritten)
#include "tst_import_as_written.moc"

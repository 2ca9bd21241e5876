/*
 * Checks the choice of language in two halves. The first builds a process environment from each
 * row and asks spanishTerminal whether it means Spanish. The second skips the environment and
 * passes the answer to parseCommandLine as a flag, then compares the Spanish and the English text
 * for the same arguments. Neither half depends on the language of the terminal that runs the
 * tests.
 */
#include "app/command_line.h"

#include <QtTest>

using namespace qx;

// The command line speaks the terminal's language: the first of LANGUAGE, LC_ALL, LC_MESSAGES
// and LANG that is set says which, and only Spanish ("es...") changes it from English.
class TestCommandLineLanguage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void followsTheTerminal_data();
    void followsTheTerminal();
    void speaksOneLanguage_data();
    void speaksOneLanguage();
};

void TestCommandLineLanguage::followsTheTerminal_data()
{
    QTest::addColumn<QStringList>("variables");  // NAME=value
    QTest::addColumn<bool>("spanish");
    QTest::newRow("nothing set") << QStringList{} << false;
    QTest::newRow("LANG Spanish") << QStringList{"LANG=es_ES.UTF-8"} << true;
    QTest::newRow("LANG Mexican Spanish") << QStringList{"LANG=es_MX"} << true;
    QTest::newRow("LANG English") << QStringList{"LANG=en_GB.UTF-8"} << false;
    QTest::newRow("LANG C") << QStringList{"LANG=C.UTF-8"} << false;
    // LC_ALL decides although LANG is Spanish and stands first in the row: the rank of the names
    // counts, not the order in which they were set.
    QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=es_ES.UTF-8", "LC_ALL=C"} << false;
    QTest::newRow("LC_MESSAGES over LANG") << QStringList{"LANG=en_US", "LC_MESSAGES=es_AR"} << true;
    // LANGUAGE may hold a list divided by colons; "es:en" starts with Spanish, and that is enough
    // to outrank the English LC_ALL.
    QTest::newRow("LANGUAGE first") << QStringList{"LC_ALL=en_US", "LANGUAGE=es:en"} << true;
    QTest::newRow("an empty one is not set") << QStringList{"LANGUAGE=", "LANG=es_ES"} << true;
    // Guards against a test of the first letter alone: "et" and "es" both begin with e.
    QTest::newRow("Estonian is no Spanish") << QStringList{"LANG=et_EE"} << false;
}

void TestCommandLineLanguage::followsTheTerminal()
{
    QFETCH(QStringList, variables);
    QFETCH(bool, spanish);
    // Starts empty instead of copying the system's environment, so a variable of the tester's own
    // shell cannot change a row.
    QProcessEnvironment environment;
    // The text is split at its first equals sign: "LANGUAGE=es:en" gives the name LANGUAGE and the
    // value "es:en", while "LANGUAGE=" gives an empty value that is still inserted.
    for (const QString &variable : variables)
        environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
    QCOMPARE(spanishTerminal(environment), spanish);
}

void TestCommandLineLanguage::speaksOneLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("spanish");
    QTest::addColumn<QString>("english");
    QTest::newRow("help") << QStringList{"--help"} << "Uso: quorvix [opciones] [ARCHIVO...]\n"
                          << "Usage: quorvix [options] [FILE...]\n";
    // The option's name must come through untranslated in both languages, and the usage must
    // follow in the same language as the reason.
    QTest::newRow("unknown option") << QStringList{"--nada"} << "Opción desconocida 'nada'.\n\nUso: quorvix"
                                    << "Unknown option 'nada'.\n\nUsage: quorvix";
    QTest::newRow("missing value") << QStringList{"--folder"} << "Falta el valor después de '--folder'."
                                   << "Missing value after '--folder'.";
    QTest::newRow("stray argument") << QStringList{"x"} << "Argumento inesperado 'x'." << "Unexpected argument 'x'.";
    QTest::newRow("import without files") << QStringList{"--import"} << "La opción --import necesita al menos un archivo."
                                          << "The option --import needs at least one file.";
}

void TestCommandLineLanguage::speaksOneLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, spanish);
    QFETCH(QString, english);
    const QStringList line = QStringList{"quorvix"} + arguments;
    // The second argument selects Spanish; the same line is parsed twice, so the two texts differ
    // in nothing but the language.
    const CommandLine es = parseCommandLine(line, true);
    const CommandLine en = parseCommandLine(line, false);
    QVERIFY2(es.text.startsWith(spanish), qPrintable(es.text));
    QVERIFY2(en.text.startsWith(english), qPrintable(en.text));
    // No English left in the Spanish text: Qt's own headings and the options' descriptions.
    for (const char *word : {"Usage", "Options:", "Show ", "Turn the word"})
        QVERIFY2(!es.text.contains(QLatin1String(word)), qPrintable(es.text));
}

QTEST_GUILESS_MAIN(TestCommandLineLanguage)
#include "tst_command_line_language.moc"

/*
 * Feeds argument lists to parseCommandLine and checks what comes back: the action, the text to
 * print, the folder, the files to import and the network address. Apart from a round trip through
 * restartArguments, the tests run on tables: QtTest calls the _data slot first, then the test once
 * per row, and QFETCH reads that row's cells. The lists in the tables leave out the program's
 * name, which the tests put in front because the parser expects it as the first argument.
 */
#include "app/command_line.h"

#include <QtTest>

using namespace qx;
using Action = CommandLine::Action;

// Lets an Action be a table cell, since QtTest stores cells by their meta type. The macro
// specialises a template of Qt's, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(qx::CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest pairs a test with its table by name alone. Renaming one of the two without the other
    // leaves the test without rows, and its QFETCH then fails.
    void parse_data();
    void parse();
    void restartKeepsTheFolder();
    void importTakesFiles_data();
    void importTakesFiles();
    void networkAddressAndPort_data();
    void networkAddressAndPort();
};

// Cells are streamed in the order of the columns, and a plain literal fills a QString column. An
// empty textStart means that the text is not checked.
void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("textStart");  // what the printed text begins with
    QTest::addColumn<QString>("folder");
    QTest::newRow("nothing") << QStringList{} << Action::Play << QString() << QString();
    QTest::newRow("--folder DIR") << QStringList{"--folder", "my files"} << Action::Play << QString() << "my files";
    QTest::newRow("--folder=DIR") << QStringList{"--folder=/tmp/q"} << Action::Play << QString() << "/tmp/q";
    // The line break belongs to the expected text, so the version must match to its last digit;
    // these two rows change with every new version.
    QTest::newRow("--version") << QStringList{"--version"} << Action::Print << "Quorvix 6.0.35\n" << QString();
    QTest::newRow("-v") << QStringList{"-v"} << Action::Print << "Quorvix 6.0.35\n" << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::Print << "Usage: quorvix [options]" << QString();
    // Help drops the folder that was given with it: the expected folder is empty, not "x".
    QTest::newRow("-h beats --folder") << QStringList{"--folder", "x", "-h"} << Action::Print << "Usage: quorvix" << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Refuse << "Unknown option 'bogus'." << QString();
    // An option the parser does not know wins even over --help, which by itself would print and
    // not refuse.
    QTest::newRow("unknown beside --help") << QStringList{"--help", "--bogus"} << Action::Refuse << "Unknown option" << QString();
    QTest::newRow("--folder without its DIR") << QStringList{"--folder"} << Action::Refuse << "Missing value after '--folder'." << QString();
    // An empty value is a different case from a missing one: the option is complete for the
    // parser, so the refusal has its own wording.
    QTest::newRow("--folder empty") << QStringList{"--folder", ""} << Action::Refuse << "The option --folder needs" << QString();
    QTest::newRow("a stray argument") << QStringList{"words.txt"} << Action::Refuse << "Unexpected argument 'words.txt'." << QString();
    QTest::newRow("--stats") << QStringList{"--stats", "--folder", "x"} << Action::Stats << QString() << "x";
    QTest::newRow("--csv without --stats") << QStringList{"--csv", "a.csv"} << Action::Refuse << "The option --csv goes with --stats." << QString();
    QTest::newRow("--csv without its FILE") << QStringList{"--stats", "--csv"} << Action::Refuse << "Missing value after '--csv'." << QString();
    QTest::newRow("--stats beside --import") << QStringList{"--stats", "--import", "a.txt"} << Action::Refuse << "The options --stats and --import do not go together." << QString();
    // Loose arguments count as files only beside --import; with --stats they are refused as they
    // are without any option.
    QTest::newRow("--stats and a stray argument") << QStringList{"--stats", "a.txt"} << Action::Refuse << "Unexpected argument 'a.txt'." << QString();
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, textStart);
    QFETCH(QString, folder);
    const CommandLine line = parseCommandLine(QStringList{"quorvix"} + arguments);
    QCOMPARE(line.action, action);
    // Every text starts with an empty string, so the Play and Stats rows pass here whatever the
    // text is. On failure the whole text is shown.
    QVERIFY2(line.text.startsWith(textStart), qPrintable(line.text));
    QCOMPARE(line.folder, folder);
    // A refusal explains itself and then shows how the program is used.
    if (action == Action::Refuse)
        QVERIFY(line.text.contains("Usage: quorvix [options]") && line.text.contains("--folder <DIR>"));
}

// The restart's arguments must lead the next process to the same folder, by the option
// this very parser reads.
void TestCommandLine::restartKeepsTheFolder()
{
    const QString folder = QStringLiteral("/home/ana/.local/share/Quorvix");
    // restartArguments gives only what follows the program's name, so the name is added as in a
    // real start.
    const CommandLine again = parseCommandLine(QStringList{"quorvix"} + restartArguments(folder));
    QCOMPARE(again.action, Action::Play);
    QCOMPARE(again.folder, folder);
}

void TestCommandLine::importTakesFiles_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("folder");
    QTest::newRow("files") << QStringList{"--import", "a.kvtml", "b.txt"} << Action::Import << QStringList{"a.kvtml", "b.txt"} << QString();
    QTest::newRow("with --folder") << QStringList{"--import", "a.kvtml", "--folder", "x"} << Action::Import << QStringList{"a.kvtml"} << "x";
    // The files are loose arguments and not the value of --import, so they may stand on either
    // side of it.
    QTest::newRow("files before it") << QStringList{"a.kvtml", "--import"} << Action::Import << QStringList{"a.kvtml"} << QString();
    // By the usual convention "--" ends the options; without it "-list.txt" would be read as
    // options.
    QTest::newRow("a file that looks like an option") << QStringList{"--import", "--", "-list.txt"} << Action::Import << QStringList{"-list.txt"} << QString();
    QTest::newRow("no file") << QStringList{"--import"} << Action::Refuse << QStringList{} << QString();
    // The file named on the line must not show up in importFiles once help has taken over.
    QTest::newRow("--help wins") << QStringList{"--import", "a.kvtml", "--help"} << Action::Print << QStringList{} << QString();
}

void TestCommandLine::importTakesFiles()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QStringList, files);
    QFETCH(QString, folder);
    const CommandLine line = parseCommandLine(QStringList{"quorvix"} + arguments);
    QCOMPARE(line.action, action);
    QCOMPARE(line.importFiles, files);
    QCOMPARE(line.folder, folder);
    // The blank line and the usage are part of the expected start, so the reason has to come first
    // and the usage line has to offer FILE.
    if (action == Action::Refuse)
        QVERIFY2(line.text.startsWith("The option --import needs at least one file.\n\nUsage: quorvix [options] [FILE...]"), qPrintable(line.text));
    if (action == Action::Print)
        QVERIFY(line.text.contains("--import") && line.text.contains("kvtml"));
}

void TestCommandLine::networkAddressAndPort_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("address");  // empty: refused
    QTest::addColumn<int>("port");
    // This row pins the default port: a change of it in the parser has to be made here too.
    QTest::newRow("an address alone: the usual port") << "10.0.0.5" << "10.0.0.5" << 47475;
    QTest::newRow("address and port") << "10.0.0.5:5000" << "10.0.0.5" << 5000;
    // In refused rows the port cell is only a filler, since the test compares ports just for
    // accepted addresses.
    QTest::newRow("port 0") << "10.0.0.5:0" << QString() << 0;
    QTest::newRow("a name, not an address") << "aula.example" << QString() << 0;
}

void TestCommandLine::networkAddressAndPort()
{
    QFETCH(QString, given);
    QFETCH(QString, address);
    QFETCH(int, port);
    const CommandLine line = parseCommandLine({"quorvix", "--network", given});
    QCOMPARE(line.network, address);
    if (address.isEmpty()) {
        QCOMPARE(line.action, Action::Refuse);
        QVERIFY2(line.text.startsWith("The option --network needs an IP address"), qPrintable(line.text));
    } else {
        QCOMPARE(line.action, Action::Play);
        // QCOMPARE wants both sides of one type, and the port column is an int.
        QCOMPARE(int(line.networkPort), port);
    }
}

// Parsing needs no window, so the test runs without a GUI application and without a display.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"

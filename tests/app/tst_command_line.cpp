#include "app/command_line.h"

#include <QtTest>

using namespace qx;
using Action = CommandLine::Action;

Q_DECLARE_METATYPE(qx::CommandLine::Action)

class TestCommandLine : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void restartKeepsTheFolder();
};

void TestCommandLine::parse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("textStart");  // what the printed text begins with
    QTest::addColumn<QString>("folder");
    QTest::newRow("nothing") << QStringList{} << Action::Play << QString() << QString();
    QTest::newRow("--folder DIR") << QStringList{"--folder", "my files"} << Action::Play << QString() << "my files";
    QTest::newRow("--folder=DIR") << QStringList{"--folder=/tmp/q"} << Action::Play << QString() << "/tmp/q";
    QTest::newRow("--version") << QStringList{"--version"} << Action::Print << "Quorvix 6.0.35\n" << QString();
    QTest::newRow("-v") << QStringList{"-v"} << Action::Print << "Quorvix 6.0.35\n" << QString();
    QTest::newRow("--help") << QStringList{"--help"} << Action::Print << "Usage: quorvix [options]" << QString();
    QTest::newRow("-h beats --folder") << QStringList{"--folder", "x", "-h"} << Action::Print << "Usage: quorvix" << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << Action::Refuse << "Unknown option 'bogus'." << QString();
    QTest::newRow("unknown beside --help") << QStringList{"--help", "--bogus"} << Action::Refuse << "Unknown option" << QString();
    QTest::newRow("--folder without its DIR") << QStringList{"--folder"} << Action::Refuse << "Missing value after '--folder'." << QString();
    QTest::newRow("--folder empty") << QStringList{"--folder", ""} << Action::Refuse << "The option --folder needs" << QString();
    QTest::newRow("a stray argument") << QStringList{"words.txt"} << Action::Refuse << "Unexpected argument 'words.txt'." << QString();
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(Action, action);
    QFETCH(QString, textStart);
    QFETCH(QString, folder);
    const CommandLine line = parseCommandLine(QStringList{"quorvix"} + arguments);
    QCOMPARE(line.action, action);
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
    const CommandLine again = parseCommandLine(QStringList{"quorvix"} + restartArguments(folder));
    QCOMPARE(again.action, Action::Play);
    QCOMPARE(again.folder, folder);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"

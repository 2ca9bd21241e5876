#include "support/arcade_program.h"

#include "core/in_game_import.h"
#include "core/topics.h"
#include "support/word_lists.h"
#include "ui/text_window.h"

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QtTest>

using namespace qx;

// F6 on the game screen and the topic selection: word lists chosen in a file chooser, imported
// as --import does, the report in a window of the game, and the new topics playable at once.
class TestInGameImport : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void reportIsReadLineByLine();
    void chooserOpensAtTheWordListFolder_data();
    void chooserOpensAtTheWordListFolder();
    void gameKeyImportsReportsAndPlays();
    void menuItemImports();
    void topicSelectionListsTheNewTopics();
    void cancelledChooserDoesNothing();
    void reportSaysWhyFilesFailed();

private:
    QTemporaryDir m_lists;
    // Builds a path without looking for the file, so a test can also name a list that does not
    // exist.
    QString list(const QString &name) const { return m_lists.filePath(name); }
};

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed QVERIFY marks the test as failed but returns from this helper only; the caller goes
    // on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A program whose topic store was loaded from its folder, as at start-up, with the game open.
struct Importing {
    ArcadeProgram arcade{{}};
    FrmGame *game = nullptr;

    // The order matters. The language is set first because the topic folder depends on it, the
    // demo file must exist before eLoadWords reads the folder, and the game opens with the topics
    // already loaded.
    explicit Importing(bool english = false)
    {
        SharedState &s = arcade.state();
        s.gEnglish = english;
        // The topic files are written in a single-byte encoding: \xF1 is the ñ of "español", which
        // the tests later expect as Ñ in the upper-case name.
        arcade.folder.write(topicFolderName(s) + QStringLiteral("/DEMO.txt"),
                            english ? "SAMPLE PHRASES\r\nwolf\r\ndance\r\n" : "FRASES [espa\xF1ol]\r\nlobo\r\ndanza\r\n");
        eLoadWords(s);
        game = &arcade.openGame();
    }
    SharedState &state() { return arcade.state(); }
    FakePlatform &platform() { return arcade.platform; }
    QStringList topicNames()
    {
        QStringList names;
        // Row 0 of a topic is its name; the phrases follow it.
        for (const TopicRows &topic : state().gTopics)
            names << topic[0];
        return names;
    }
    // Looks for the report among the children of the given screen, so it also tells which screen
    // the report belongs to. No report gives an empty string.
    QString report(QWidget *owner)
    {
        auto *window = owner->findChild<TextWindow *>(QStringLiteral("frmImportReport"));
        return window ? window->text()->toPlainText() : QString();
    }
};

}  // namespace

void TestInGameImport::initTestCase()
{
    installTestMessageFilter();
    QVERIFY(m_lists.isValid());
    // Five entries, of which "x&y" cannot be played and is left out, so four words remain. The
    // plain text list below carries no language, and the last file is cut off in the middle of its
    // XML.
    writeFile(list("granja.kvtml"), vocabulary("es", "Granja", {"vaca", "oveja", "caballo", "x&amp;y", "pato"}));
    writeFile(list("farm.kvtml"), vocabulary("en", "Farm", {"cow", "sheep", "horse"}));
    writeFile(list("frutas.txt"), "pera\nmanzana\nuva\n");
    writeFile(list("roto.kvtml"), "<kvtml version=\"2.0\"><entries>");
}

// The folder of the game's language is preferred, then that of the other language, then the home
// folder.
void TestInGameImport::chooserOpensAtTheWordListFolder_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("folders");  // made under the data folder
    QTest::addColumn<QString>("expected");     // relative to it; empty: the home
    QTest::newRow("Spanish") << false << QStringList{"apps/kvtml/es", "apps/kvtml/en"} << "apps/kvtml/es";
    QTest::newRow("English") << true << QStringList{"apps/kvtml/es", "apps/kvtml/en"} << "apps/kvtml/en";
    QTest::newRow("only the other language") << false << QStringList{"apps/kvtml/en"} << "apps/kvtml/en";
    QTest::newRow("none: the home") << false << QStringList{} << "";
}

void TestInGameImport::chooserOpensAtTheWordListFolder()
{
    QFETCH(bool, english);
    QFETCH(QStringList, folders);
    QFETCH(QString, expected);
    QTemporaryDir data;
    for (const QString &folder : folders)
        QVERIFY(QDir(data.path()).mkpath(folder));
    // The old values are put back before the first check, because a failing QCOMPARE leaves the
    // test at once and later tests would run with the changed folders. A variable that was unset
    // comes back empty, which the XDG rules treat the same.
    const QByteArray home = qgetenv("XDG_DATA_HOME"), dirs = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath("home-data")));
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));
    Importing run(english);
    QTest::keyClick(run.game, Qt::Key_F6);  // no files scripted: cancelled
    qputenv("XDG_DATA_HOME", home);
    qputenv("XDG_DATA_DIRS", dirs);
    QCOMPARE(run.platform().fileFolders.size(), 1);
    const QString folder = QDir::cleanPath(run.platform().fileFolders.first());
    QCOMPARE(folder, expected.isEmpty() ? QDir::homePath() : QDir::cleanPath(data.filePath(expected)));
}

// Two lists chosen at once: the report tells what was written and left out, and one of the
// new topics is played in the same run.
void TestInGameImport::gameKeyImportsReportsAndPlays()
{
    Importing run;
    // One queued answer is one use of the chooser, here with two files.
    run.platform().fileAnswers.enqueue({list("granja.kvtml"), list("frutas.txt")});
    QTest::keyClick(run.game, Qt::Key_F6);
    QCOMPARE(run.topicNames(), (QStringList{QString::fromUtf8("FRASES [ESPAÑOL]"), QString::fromUtf8("FRUTAS [ESPAÑOL]"),
                                            QString::fromUtf8("GRANJA [ESPAÑOL]")}));
    // gTopicCount is the index of the last topic, not their number: three topics give 2.
    QCOMPARE(run.state().gTopicCount, Integer(2));
    const QString report = run.report(run.game);
    QVERIFY2(report.startsWith(QStringLiteral("Temas nuevos: 2.")), qPrintable(report));
    // An entry left out, and why.
    QVERIFY2(report.contains(QStringLiteral("\"x&y\" omitida: '&' no se puede adivinar en el juego")), qPrintable(report));

    // Chosen on the topic selection, the new topic gives the next game its phrase.
    run.arcade.program.showScreen(ScreenId::Word2);
    FrmWord2 *word2 = run.arcade.word2();
    QCOMPARE(word2->lstTopics->count(), 3);
    word2->lstTopics->setCurrentRow(2);
    word2->lblOk_Click();
    // The language suffix is gone here: the topic is stored as "GRANJA [ESPAÑOL]" and played as
    // "GRANJA".
    QCOMPARE(run.state().gTopicName, QStringLiteral("GRANJA"));
    // No random number is queued, so which of the four playable words comes up is left open.
    QVERIFY((QStringList{"VACA", "OVEJA", "CABALLO", "PATO"}).contains(run.state().gPhrase));
}

// A screen reader reads the report as a player moves through it: Down moves a caret a line
// on, and the line at the caret is what is said. The window's name is said without its sign.
void TestInGameImport::reportIsReadLineByLine()
{
    Importing run;
    run.platform().fileAnswers.enqueue({list("granja.kvtml"), list("roto.kvtml")});
    QTest::keyClick(run.game, Qt::Key_F6);
    auto *window = run.game->findChild<TextWindow *>(QStringLiteral("frmImportReport"));
    QVERIFY(window);
    QCOMPARE(QAccessible::queryAccessibleInterface(window)->text(QAccessible::Name),
             QStringLiteral("Quorvix, Listas importadas"));
    QPlainTextEdit *text = window->text();
    const QStringList lines = text->toPlainText().split(u'\n');
    QVERIFY2(lines.size() >= 2, qPrintable(text->toPlainText()));
    QAccessibleTextInterface *read = QAccessible::queryAccessibleInterface(text)->textInterface();
    QVERIFY(read);
    for (int i = 0; i < 2; ++i) {
        int start = -1, end = -1;
        QCOMPARE(read->textAtOffset(read->cursorPosition(), QAccessible::LineBoundary, &start, &end).trimmed(),
                 lines.at(i).trimmed());
        QTest::keyClick(text, Qt::Key_Down);
    }
}

void TestInGameImport::menuItemImports()
{
    Importing run(true);
    QAction *item = gameControls(*run.game).mMenu->findChild<QAction *>(QStringLiteral("mImport"));
    QVERIFY(item);
    // In a menu text Qt shows what follows the tab as the shortcut.
    QCOMPARE(item->text(), QStringLiteral("Import word lists…\tF6"));
    run.platform().fileAnswers.enqueue({list("farm.kvtml"), list("granja.kvtml")});
    item->trigger();
    // The English list plays now; the Spanish one went to the Spanish topics, and the report says so.
    QCOMPARE(run.topicNames(), (QStringList{"SAMPLE PHRASES", "FARM"}));
    const QString report = run.report(run.game);
    // The count covers the English list alone; the Spanish one is counted in its own line.
    QVERIFY2(report.startsWith(QStringLiteral("New topics: 1.")), qPrintable(report));
    QVERIFY2(report.contains(QStringLiteral("Spanish topics: 1")), qPrintable(report));
    // The Spanish list is written to Temas although the game runs in English.
    QVERIFY(QFile::exists(run.arcade.folder.file(QStringLiteral("Temas/GRANJA.txt"))));
}

// F6 works on the open selection too: its list grows from one entry to two without being reopened,
// and the report belongs to this screen and not to the game.
void TestInGameImport::topicSelectionListsTheNewTopics()
{
    Importing run;
    run.arcade.program.showScreen(ScreenId::Word2);
    FrmWord2 *word2 = run.arcade.word2();
    QCOMPARE(word2->lstTopics->count(), 1);
    run.platform().fileAnswers.enqueue({list("frutas.txt")});
    QTest::keyClick(word2, Qt::Key_F6);
    QCOMPARE(word2->lstTopics->count(), 2);
    QCOMPARE(word2->lstTopics->item(1)->text(), QStringLiteral("FRUTAS"));
    QVERIFY(!run.report(word2).isEmpty());
}

void TestInGameImport::cancelledChooserDoesNothing()
{
    Importing run;
    QTest::keyClick(run.game, Qt::Key_F6);
    // The chooser did open once, so the missing report comes from cancelling and not from a key
    // that was ignored.
    QCOMPARE(run.platform().fileFolders.size(), 1);
    QVERIFY(run.game->findChild<TextWindow *>(QStringLiteral("frmImportReport")) == nullptr);
    QCOMPARE(run.topicNames().size(), 1);
}

void TestInGameImport::reportSaysWhyFilesFailed()
{
    Importing run;
    // One file is broken XML and the other was not written by initTestCase. The report must name
    // both paths, so the first failure may not end the import.
    run.platform().fileAnswers.enqueue({list("roto.kvtml"), list("missing.kvtml")});
    QTest::keyClick(run.game, Qt::Key_F6);
    const QString report = run.report(run.game);
    QVERIFY2(report.startsWith(QString::fromUtf8("No se escribió ningún tema nuevo")), qPrintable(report));
    QVERIFY2(report.contains(list("roto.kvtml") + QStringLiteral(": ")), qPrintable(report));
    QVERIFY2(report.contains(list("missing.kvtml") + QStringLiteral(": ")), qPrintable(report));
    QCOMPARE(run.topicNames().size(), 1);
}

// QTEST_MAIN creates the QApplication before the test object, which the screens need for their
// widgets.
QTEST_MAIN(TestInGameImport)
#include "tst_in_game_import.moc"

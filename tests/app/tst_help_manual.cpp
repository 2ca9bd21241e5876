/*
 * Asks for Help on a real game screen, by the menu's handler or by F1, and checks what a fake
 * platform recorded: the files it was told to open and the messages it was told to show. One test
 * covers which manual is chosen, from the player's own down to the message that there is none. The
 * other makes the opening fail and follows the manual into a text window of the game, from its
 * decoding to its closing with Escape.
 */
#include "app/program.h"
#include "game/frm_game.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"
#include "ui/text_window.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>

#include <QtTest>

using namespace qx;

// The game menu's Help (and F1) on a game screen whose player's folder and shipped data
// folder are two temporary folders.
class TestHelpManual : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void opensTheManual_data();
    void opensTheManual();
    void showsTheManualWhereNothingOpensIt_data();
    void showsTheManualWhereNothingOpensIt();
};

// Each row fills either opened or message, never both, as Help must end in a manual or in an
// explanation.
void TestHelpManual::opensTheManual_data()
{
    QTest::addColumn<bool>("playersOwn");
    QTest::addColumn<QStringList>("shipped");  // the languages of the manuals in the data folder
    QTest::addColumn<bool>("english");
    QTest::addColumn<bool>("byF1");
    QTest::addColumn<QString>("opened");  // "player", a shipped manual's language, or "" (the message instead)
    QTest::addColumn<QString>("message");
    const QStringList both{"es", "en"};
    QTest::newRow("the shipped one, Spanish") << false << both << false << false << "es" << QString();
    QTest::newRow("the shipped one, Spanish, F1") << false << both << false << true << "es" << QString();
    QTest::newRow("the shipped one, English, F1") << false << both << true << true << "en" << QString();
    // A manual in the wrong language is better than none: the game is in English, yet the Spanish
    // manual opens and no message appears.
    QTest::newRow("only the other language's") << false << QStringList{"es"} << true << false << "es" << QString();
    // The player's own manual has no language in its name and wins over both shipped ones.
    QTest::newRow("the player's own first") << true << both << false << false << "player" << QString();
    QTest::newRow("the player's own, English, F1") << true << QStringList{} << true << true << "player" << QString();
    QTest::newRow("neither") << false << QStringList{} << false << false << QString() << "El archivo de ayuda no se encuentra.";
    QTest::newRow("neither, English, F1") << false << QStringList{} << true << true << QString()
                                          << "The help file is not found.";
}

void TestHelpManual::opensTheManual()
{
    QFETCH(bool, playersOwn);
    QFETCH(QStringList, shipped);
    QFETCH(bool, english);
    QFETCH(bool, byF1);
    QFETCH(QString, opened);
    QFETCH(QString, message);
    FakePlatform platform;
    // Both folders are declared outside the block below, so they outlive the Program that works on
    // them.
    ProgramFolder player, data;
    const QString manual = QStringLiteral("QX-Manual.txt");
    // The contents play no part in this test; only the paths handed to the platform are compared.
    if (playersOwn)
        player.write(manual, "mine");
    const auto shippedName = [](const QString &language) { return QStringLiteral("QX-Manual-%1.txt").arg(language); };
    for (const QString &language : shipped)
        data.write(shippedName(language), "shipped");
    {
        Program program(platform, player.path(), QStringLiteral("quorvix"), {});
        program.setDataFolder(data.path());
        program.state().setStartColours();
        program.state().gEnglish = english;
        program.state().gSettingsLoaded = true;
        FrmGame &game = program.frmGame();
        // F1 is sent as a key event to the shown screen, while the other way calls the menu's
        // handler directly; both must lead to the same result.
        if (byF1) {
            game.show();
            QTest::keyClick(&game, Qt::Key_F1);
        } else {
            game.mHelp_Click();
        }
        // No event loop runs here, so objects given to deleteLater would linger. They are deleted
        // now, while the Program still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // For example "player" gives QX-Manual.txt in the player's folder, "es" gives QX-Manual-es.txt
    // in the data folder, and an empty cell gives no file at all. Whole lists are compared, so
    // opening a second file fails too.
    const QStringList expected = opened == "player" ? QStringList{player.file(manual)}
                                 : !opened.isEmpty() ? QStringList{data.file(shippedName(opened))}
                                                     : QStringList{};
    QCOMPARE(platform.openedFiles, expected);
    QCOMPARE(platform.messageTexts(), message.isEmpty() ? QStringList{} : QStringList{message});
}

void TestHelpManual::showsTheManualWhereNothingOpensIt_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QByteArray>("file");  // the player's own manual, as written
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstLine");
    // The same word in two encodings. In the second row the byte f3 followed by "n" is not valid
    // UTF-8, so the text reads correctly only if it is taken as Windows-1252.
    QTest::newRow("UTF-8, Spanish") << false << QByteArray("Canci\xc3\xb3n\nsegunda") << "Quorvix | Ayuda"
                                    << QString::fromUtf8("Canción");
    QTest::newRow("Windows-1252 with CR LF, English") << true << QByteArray("Canci\xf3n\r\nsegunda") << "Quorvix | Help"
                                                      << QString::fromUtf8("Canción");
}

void TestHelpManual::showsTheManualWhereNothingOpensIt()
{
    QFETCH(bool, english);
    QFETCH(QByteArray, file);
    QFETCH(QString, title);
    QFETCH(QString, firstLine);
    FakePlatform platform;
    platform.openSucceeds = false;  // no launcher on the desktop
    ProgramFolder player;
    // Long enough to need scrolling.
    player.write(QStringLiteral("QX-Manual.txt"), file + QByteArray("\n.").repeated(200));
    Program program(platform, player.path(), QStringLiteral("quorvix"), {});
    program.state().setStartColours();
    program.state().gEnglish = english;
    program.state().gSettingsLoaded = true;
    FrmGame &game = program.frmGame();
    game.show();
    QTest::keyClick(&game, Qt::Key_F1);
    // The fake records the attempt even though it reports failure: the desktop is tried first, and
    // the window that follows takes the place of an error message.
    QCOMPARE(platform.openedFiles.size(), 1);
    QVERIFY(platform.messages.isEmpty());

    // The window is looked up by its object name among the game screen's children, so a new name
    // or another parent breaks this test.
    auto *manual = game.findChild<TextWindow *>(QStringLiteral("frmManual"));
    QVERIFY(manual);
    QVERIFY(QTest::qWaitForWindowActive(manual));
    QCOMPARE(manual->windowTitle(), title);
    QVERIFY(manual->text()->isReadOnly());
    QCOMPARE(manual->text()->document()->firstBlock().text(), firstLine);
    // Two lines from the row and one for each of the 200 repeats of a line break and a dot make
    // 202. The CR LF of the second row must count as a single break.
    QCOMPARE(manual->text()->document()->blockCount(), 202);
    QVERIFY(manual->text()->verticalScrollBar()->maximum() > 0);
    // Help again raises the same window.
    game.mHelp_Click();
    // The first window is still open at this point, so a second one would make the count 2.
    QCOMPARE(game.findChildren<TextWindow *>().size(), 1);

    // A QPointer turns null when its object is destroyed, so the test can see that Escape deletes
    // the window and does not merely hide it. The deletion may come later through the event loop,
    // which qWaitFor keeps running.
    QPointer<TextWindow> open(manual);
    QTest::keyClick(manual->text(), Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&open] { return open.isNull(); }));
    // Escape must close the manual alone and not reach the game screen behind it.
    QVERIFY(program.isOpen(ScreenId::Game));
}

// Real windows are shown and take keys here, so the test needs a full widget application.
QTEST_MAIN(TestHelpManual)
#include "tst_help_manual.moc"

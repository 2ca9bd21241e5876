/*
 * Drives the statistics window inside a whole program whose record of games lies in a folder of
 * its own, and checks what the window shows against what was recorded. A test builds an
 * ArcadeProgram, puts games or a broken file into the record, opens the window through the program
 * and reads its figures, bars and topic rows back as text. Questions and notices go to a platform
 * double: answers are queued before the action that asks, and messages are counted afterwards.
 * Clearing and damage are also checked on disk, by looking for the copies left in the folder.
 */
#include "records/stats_keeper.h"
#include "screens/frm_menu.h"
#include "screens/frm_stats.h"
#include "support/arcade_program.h"
#include "support/wal_write_fault.h"
#include "../records/stats_fixture.h"

#include <QDir>
#include <QtTest>

#include <sqlite3.h>

using namespace qx;

// The statistics window on a real record in the program's folder: the figures it shows for a
// small fixture, what a screen reader reads, the two ways in and Esc out, and clearing.
class TestFrmStats : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    // Test functions run with no event loop, so a deleteLater() would stay pending; Qt Test calls
    // this after each of them and the deletion happens before the next begins.
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void figuresOfASmallFixture_data();
    void figuresOfASmallFixture();
    void emptyRecord();
    void manyTopicsEndInARowThatCountsTheRest();
    void openedByF4AndTAndClosedByEsc();
    void clearingAsksAndKeepsACopy();
    void clearingWhoseCommitFailsLosesNoGame();
    void damagedRecordIsSaidOnceAndTheWindowOpens();
    void aGameEndedBehindTheWindowShowsWhenItIsActivated();
};

namespace {

// Records the games in the order of the codes, then opens the window, so its first reading already
// includes them. "W1" is a win with 1 mistake and "L6" a loss. The order matters to streaks and to
// the marked bar, which follow the last game. The window returned belongs to app, so the reference
// must not outlive it.
FrmStats &openStats(ArcadeProgram &app, const QStringList &codes, const QString &topic = QStringLiteral("ANIMALES"))
{
    for (const FinishedGame &g : gamesOf(codes, topic))
        app.program.records().record(g);
    app.program.showScreen(ScreenId::Stats);
    return app.program.frmStats();
}

}  // namespace

// Qt Test pairs this with the test by the _data suffix and runs the test once per row. The column
// names must match the QFETCH names exactly, or the fetch fails at run time.
void TestFrmStats::figuresOfASmallFixture_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("games");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("chart");
    QTest::newRow("Spanish") << false << "Partidas: 5" << "Quorvix | Estadísticas"
                             << "Errores de cada victoria. Victorias con 0 errores: 1; con 1: 1; con 2: 0; con 3: 0; "
                                "con 4: 0; con 5: 2 (la última partida, con 5).";
    QTest::newRow("English") << true << "Games: 5" << "Quorvix | Statistics"
                             << "Mistakes of each win. Wins with 0 mistakes: 1; with 1: 1; with 2: 0; with 3: 0; "
                                "with 4: 0; with 5: 2 (the last game, with 5).";
}

void TestFrmStats::figuresOfASmallFixture()
{
    QFETCH(bool, english);
    QFETCH(QString, games);
    QFETCH(QString, title);
    QFETCH(QString, chart);
    ArcadeProgram app(plainTopics(1), english);
    FinishedGame scored = sampleGame(GameResult::Won, 5, QStringLiteral("COSAS"), 100, 2300);
    // Recorded ahead of the four ANIMALES games, so the whole sequence is W5, W1, L6, W0, W5.
    app.program.records().record(scored);
    FrmStats &w = openStats(app, {"W1", "L6", "W0", "W5"});
    QCOMPARE(w.windowTitle(), title);
    // 4 wins in 5 games give 80 per cent. The loss in third place splits the wins into two runs of
    // 2, so the current and the longest streak are both 2. The 2300 comes from the COSAS game
    // alone.
    QCOMPARE(w.figures(), (QStringList{"5", "4", "80", "2", "2", "2300"}));
    // Bars count wins only, indexed by mistakes: W1 and W0 give one each, the two W5 games give 2
    // at index 5, and L6 appears nowhere.
    QCOMPARE(w.barCounts(), (StrikeDistribution{1, 1, 0, 0, 0, 2}));
    QCOMPARE(w.markedBar(), 5);
    // COSAS was recorded first yet comes second, so the rows do not follow the order of recording.
    QCOMPARE(w.topicRows(), (QStringList{"ANIMALES|4|3|600", "COSAS|1|1|100"}));
    QCOMPARE(w.chartText(), chart);
    // Each figure is read with its name.
    auto *figure = w.findChild<QWidget *>(QStringLiteral("lblFigure(0)"));
    QVERIFY(figure);
    QCOMPARE(figure->accessibleName(), games);
    auto *row = w.findChild<QWidget *>(QStringLiteral("lblTopicCell(0)"));
    QVERIFY(row);
    QCOMPARE(row->accessibleName(), english ? QStringLiteral("ANIMALES: 4 games, 3 wins, best 600")
                                            : QStringLiteral("ANIMALES: 4 partidas, 3 victorias, mejor 600"));
    // Tab reaches every figure, the chart and each row with a topic before the two buttons, so
    // a screen reader's player hears them one by one; the empty rows are passed over.
    QStringList stops;
    // The focus chain is a ring, so the walk ends on coming back to the window itself. Testing the
    // TabFocus bit also accepts StrongFocus, which contains it.
    for (QWidget *w2 = w.nextInFocusChain(); w2 != &w; w2 = w2->nextInFocusChain()) {
        if (w2->focusPolicy() & Qt::TabFocus)
            stops << w2->objectName();
    }
    // A row has four cells and only its first takes focus, so cell 0 is ANIMALES and cell 4 is
    // COSAS.
    QCOMPARE(stops, (QStringList{"lblFigure(0)", "lblFigure(1)", "lblFigure(2)", "lblFigure(3)", "lblFigure(4)", "lblFigure(5)",
                                 "frmeChart", "lblTopicCell(0)", "lblTopicCell(4)", "lblClear", "lblClose"}));
}

void TestFrmStats::emptyRecord()
{
    ArcadeProgram app(plainTopics(1));
    FrmStats &w = openStats(app, {});
    // With no games the percentage must be 0 and not a division by zero; the last figure has no
    // value to show and is a dash.
    QCOMPARE(w.figures(), (QStringList{"0", "0", "0", "0", "0", "-"}));
    QCOMPARE(w.barCounts(), (StrikeDistribution{}));
    // -1 stands for no last game, since 0 would mark the bar of wins without mistakes.
    QCOMPARE(w.markedBar(), -1);
    QVERIFY(w.topicRows().isEmpty());
    QVERIFY(app.platform.messages.isEmpty());
}

void TestFrmStats::manyTopicsEndInARowThatCountsTheRest()
{
    ArcadeProgram app(plainTopics(1));
    // Zero padding gives T00 to T12, so sorting by text and by number agree among topics with
    // equal counts.
    for (int t = 0; t < 13; ++t)
        app.program.records().record(sampleGame(GameResult::Won, 0, QStringLiteral("T%1").arg(t, 2, 10, QLatin1Char('0'))));
    app.program.showScreen(ScreenId::Stats);
    const QStringList rows = app.program.frmStats().topicRows();
    QCOMPARE(rows.size(), FrmStats::kTopicRows);
    QCOMPARE(rows.first(), QStringLiteral("T00|1|1|0"));
    // 13 topics less the 4 counted here leave 9 named ones, so the closing row is the tenth and
    // takes a place from the topics.
    QCOMPARE(rows.last(), QStringLiteral("y 4 temas más|||"));
}

void TestFrmStats::openedByF4AndTAndClosedByEsc()
{
    ArcadeProgram app(plainTopics(1));
    FrmGame &game = app.openGame();
    game.show();
    QTest::keyClick(&game, Qt::Key_F4);
    QVERIFY(app.program.isOpen(ScreenId::Stats));
    QVERIFY(app.program.isOpen(ScreenId::Game));
    Screen *stats = app.program.screen(ScreenId::Stats);
    stats->show();
    QTest::keyClick(stats, Qt::Key_Escape);
    // The window counts as closed only once its deferred deletion has run, and no event loop is
    // there to do it. The stats pointer is not used after this.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!app.program.isOpen(ScreenId::Stats));

    app.program.showScreen(ScreenId::Menu);
    Screen *menu = app.program.screen(ScreenId::Menu);
    QTest::keyClick(menu, Qt::Key_T);
    QVERIFY(app.program.isOpen(ScreenId::Stats));
    // The menu stays under it.
    QVERIFY(app.program.isOpen(ScreenId::Menu));
    auto *caption = menu->findChild<Label *>(QStringLiteral("lblStats"));
    QVERIFY(caption);
    // The ampersand makes T the access key, the same key pressed above.
    QCOMPARE(caption->caption(), QStringLiteral("ES&TADÍSTICAS"));
}

void TestFrmStats::clearingAsksAndKeepsACopy()
{
    ArcadeProgram app(plainTopics(1));
    FrmStats &w = openStats(app, {"W1", "W2"});
    // Queued before the click because the question is answered while lblClear_Click() is still
    // running.
    app.platform.questionAnswers.enqueue(Platform::Answer::No);
    w.lblClear_Click();
    QCOMPARE(w.figures().first(), QStringLiteral("2"));
    QCOMPARE(app.platform.messages.size(), 1);
    QCOMPARE(app.platform.messages[0].kind, Platform::Message::Question);

    app.platform.questionAnswers.enqueue(Platform::Answer::Yes);
    // The second round goes through the B key, so both ways of asking to clear are covered.
    QTest::keyClick(&w, Qt::Key_B);
    QCOMPARE(w.figures().first(), QStringLiteral("0"));
    const QStringList copies = QDir(app.folder.path()).entryList({QStringLiteral("QX-Stats.cleared-*.sqlite")});
    QCOMPARE(copies.size(), 1);
    QVERIFY(app.platform.messages.last().text.contains(copies[0]));
    // A separate store opens the copy, which shows that it is a complete record holding both games
    // and not just a file with the right name.
    StatsStore copy(app.folder.file(copies[0]));
    QCOMPARE(copy.openToRead(), StatsStore::Problem::None);
    QCOMPARE(copy.summary().games, 2);
}

void TestFrmStats::clearingWhoseCommitFailsLosesNoGame()
{
    // Declared first: the program's connections are opened through it.
    WalWriteFault fault;
    ArcadeProgram app(plainTopics(1));
    FrmStats &w = openStats(app, {"W1", "W2"});
    // Without this check, a program linked to another SQLite would bypass the fault and the test
    // would fail further down for no clear reason.
    QVERIFY2(fault.walFilesOpened() > 0, "the record's connection does not go through the system's libsqlite3");
    // The COMMIT of the clearing fails with its transaction still open, the games deleted in it.
    fault.failNextWalWrite(SQLITE_BUSY);
    app.platform.questionAnswers.enqueue(Platform::Answer::Yes);
    w.lblClear_Click();
    QCOMPARE(fault.failedWrites(), 1);
    // The question and the notice of failure, nothing more.
    QCOMPARE(app.platform.messages.size(), 2);
    QCOMPARE(app.platform.messages.last().text, QStringLiteral("No se pudieron borrar las estadísticas."));
    QCOMPARE(w.figures().first(), QStringLiteral("2"));
    // Nothing was cleared, so no "cleared" copy is left to say otherwise.
    QCOMPARE(QDir(app.folder.path()).entryList({QStringLiteral("QX-Stats.cleared-*")}), QStringList());

    // The next game is recorded, in a transaction of its own, and said nowhere.
    app.program.records().record(sampleGame(GameResult::Won, 3));
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&w, &activate);
    QCOMPARE(w.figures().first(), QStringLiteral("3"));
    QCOMPARE(app.platform.messages.size(), 2);
    // A connection sees its own uncommitted changes, so the window's figure alone would not prove
    // the game was saved. A second connection sees only what was committed: the 2 games kept plus
    // the new one.
    StatsStore other(app.folder.file(kStatsFile));
    QCOMPARE(other.openToRead(), StatsStore::Problem::None);
    QCOMPARE(other.summary().games, 3);
}

void TestFrmStats::damagedRecordIsSaidOnceAndTheWindowOpens()
{
    ArcadeProgram app(plainTopics(1), true);
    // 4096 bytes of 'x' lack the header of an SQLite file, so it cannot be read as a database.
    // They must be in place before the window is shown, as that is when the damage is expected to
    // be found.
    app.folder.write(kStatsFile, QByteArray(4096, 'x'));
    app.program.showScreen(ScreenId::Stats);
    FrmStats &w = app.program.frmStats();
    QCOMPARE(app.platform.messages.size(), 1);
    QVERIFY2(app.platform.messages[0].text.startsWith(QStringLiteral("The record of games (QX-Stats.sqlite) cannot be used: it is damaged.")),
             qPrintable(app.platform.messages[0].text));
    QCOMPARE(w.figures().first(), QStringLiteral("0"));
    const QStringList kept = QDir(app.folder.path()).entryList({QStringLiteral("QX-Stats.damaged-*.sqlite")});
    QCOMPARE(kept.size(), 1);
    // The damaged file is set aside byte for byte, so its contents are not lost when an empty
    // record takes over.
    QCOMPARE(app.folder.read(kept[0]), QByteArray(4096, 'x'));
}

void TestFrmStats::aGameEndedBehindTheWindowShowsWhenItIsActivated()
{
    ArcadeProgram app(plainTopics(1));
    FrmStats &w = openStats(app, {"W1"});
    app.program.records().record(sampleGame(GameResult::Won, 2));
    // Recording alone does not refresh an open window; this pins the old figure so that the change
    // below can only come from the activation.
    QCOMPARE(w.figures().first(), QStringLiteral("1"));
    QEvent activate(QEvent::WindowActivate);
    // Sent directly, so the result does not depend on a window system granting activation.
    QCoreApplication::sendEvent(&w, &activate);
    QCOMPARE(w.figures().first(), QStringLiteral("2"));
    QCOMPARE(w.markedBar(), 2);
}

// Supplies main() with a QApplication, needed for widgets. The moc include has to follow because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestFrmStats)
#include "tst_frm_stats.moc"

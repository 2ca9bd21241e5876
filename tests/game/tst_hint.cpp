#include "core/hints.h"
#include "support/play_table.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

using namespace qx;

namespace {

// A game of topic 0 whose hint file gives PAPAYA a hint; other phrases have none.
struct HintTable : PlayTable {
    explicit HintTable(bool english = false) : PlayTable(1, english)
    {
        const QString folder = english ? QStringLiteral("Topics") : QStringLiteral("Temas");
        s().loadedTopicFiles = {QStringLiteral("T0.txt")};
        app.folder.write(folder + QStringLiteral("/T0.hints"), "papaya\tFruta tropical de pulpa naranja\r\n");
    }

    // As the topic selection hands a drawn phrase over.
    void draw(const QString &phrase)
    {
        s().gTopicIndex = 0;
        g.playChosenPhrase({phrase, QStringLiteral("T0"), 0});
    }

    void pressHintKey() { QTest::keyClick(&g, Qt::Key_F7); }
    Label *hintLabel() { return gameControls(g).lblHint; }
};

}  // namespace

// The phrase's hint in a game: F7 and the menu's item show it under the board, the first look
// costs the help letter's share, a phrase without one says so for nothing.
class TestHint : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void shownUnderTheBoard_data();
    void shownUnderTheBoard();
    void costsOnceWhatTheHelpLetterCosts_data();
    void costsOnceWhatTheHelpLetterCosts();
    void menuItemWorksOnlyDuringAGame();
    void classicPhraseHasNoHint();
    void nextGameStartsUnseen();
};

void TestHint::shownUnderTheBoard_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Spanish") << false << "PAPAYA" << "Pista: Fruta tropical de pulpa naranja";
    QTest::newRow("English") << true << "PAPAYA" << "Hint: Fruta tropical de pulpa naranja";
    QTest::newRow("no hint, Spanish") << false << "MANGO" << "Esta frase no tiene pista.";
    QTest::newRow("no hint, English") << true << "MANGO" << "This phrase has no hint.";
}

void TestHint::shownUnderTheBoard()
{
    QFETCH(bool, english);
    QFETCH(QString, phrase);
    QFETCH(QString, shown);
    HintTable t(english);
    t.draw(phrase);
    QVERIFY(t.hintLabel()->isHidden());
    t.pressHintKey();
    QVERIFY(t.hintLabel()->isVisible());
    QCOMPARE(t.hintLabel()->caption(), shown);
    // Under the board: below the frame of the slots, within the board's area.
    const GameControls &c = gameControls(t.g);
    QVERIFY(t.hintLabel()->top() >= c.frmeMagic->top() + c.frmeMagic->height());
    QVERIFY(t.platform().messages.isEmpty());
}

void TestHint::costsOnceWhatTheHelpLetterCosts_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("firstLetter");
    QTest::addColumn<int>("looks");
    QTest::addColumn<int>("points");
    // PAPAYA won with all 6 letters revealed, no strike: a base of 780, 130 a letter's share.
    QTest::newRow("not asked") << "PAPAYA" << false << 0 << 780;
    QTest::newRow("asked once") << "PAPAYA" << false << 1 << 650;
    QTest::newRow("asked three times") << "PAPAYA" << false << 3 << 650;
    QTest::newRow("with the help letter too") << "PAPAYA" << true << 1 << 520;
    // MANGO has no hint: 900 - 100 = 800, asking costs nothing.
    QTest::newRow("no hint") << "MANGO" << false << 2 << 800;
}

void TestHint::costsOnceWhatTheHelpLetterCosts()
{
    QFETCH(QString, phrase);
    QFETCH(bool, firstLetter);
    QFETCH(int, looks);
    QFETCH(int, points);
    HintTable t;
    t.s().gFirstLetter = firstLetter;
    t.draw(phrase);
    for (int i = 0; i < looks; ++i)
        t.pressHintKey();
    QCOMPARE(t.g.gameHint().shown, looks > 0 && phrase == u"PAPAYA");
    t.type(phrase.toLower());
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(int(t.s().gPoints), points);
}

void TestHint::menuItemWorksOnlyDuringAGame()
{
    HintTable t;
    QAction *item = gameControls(t.g).mHint;
    QCOMPARE(item->text(), QStringLiteral("Pista\tF7"));
    Q_EMIT gameControls(t.g).mMenu->aboutToShow();
    QVERIFY(!item->isEnabled());
    t.draw(QStringLiteral("PAPAYA"));
    Q_EMIT gameControls(t.g).mMenu->aboutToShow();
    QVERIFY(item->isEnabled());
    item->trigger();
    QCOMPARE(t.hintLabel()->caption(), QStringLiteral("Pista: Fruta tropical de pulpa naranja"));
    t.type(QStringLiteral("pay"));
    // After the game the key shows nothing new and costs nothing.
    Q_EMIT gameControls(t.g).mMenu->aboutToShow();
    QVERIFY(!item->isEnabled());
    const int points = int(t.s().gPoints);
    t.pressHintKey();
    QCOMPARE(int(t.s().gPoints), points);
}

void TestHint::classicPhraseHasNoHint()
{
    HintTable t;
    t.s().gClassicMode = true;
    t.s().gTopicIndex = 0;
    // The same words typed by a second player are no topic's phrase.
    t.g.playChosenPhrase({QStringLiteral("PAPAYA"), QString(), ChosenPhrase::kClassicPhrase});
    t.pressHintKey();
    QCOMPARE(t.hintLabel()->caption(), QStringLiteral("Esta frase no tiene pista."));
    QVERIFY(!t.g.gameHint().shown);
}

void TestHint::nextGameStartsUnseen()
{
    HintTable t;
    t.draw(QStringLiteral("PAPAYA"));
    t.pressHintKey();
    t.type(QStringLiteral("pay"));
    t.finishCount();
    t.g.eResetGame();
    QVERIFY(t.hintLabel()->isHidden());
    t.draw(QStringLiteral("PAPAYA"));
    QVERIFY(!t.g.gameHint().shown);
    QVERIFY(t.hintLabel()->isHidden());
    t.type(QStringLiteral("pay"));
    QCOMPARE(int(t.s().gPoints), 780);
}

QTEST_MAIN(TestHint)
#include "tst_hint.moc"

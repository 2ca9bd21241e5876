#include "support/started_program.h"

#include "screens/frm_word1.h"
#include "ui/controls.h"

#include <QLineEdit>
#include <QtTest>

using namespace qx;

// Classic games from the start-up screen: the menu's C, the play key, a second person types
// the phrase and topic on the keyboard, and the player then guesses that phrase.
class TestClassicGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void typedPhraseIsPlayedAndWon();
    void escapeThenPlayAgainOffersTheTopic();
};

namespace {

struct Run : StartedProgram {
    Run()
    {
        // The play key wants a topic in the store, even for a classic game.
        folder.write(QStringLiteral("Temas/a.txt"), "Cosas [espa\xf1ol]\r\nsol\r\nsal\r\n");
    }

    FrmGame *openClassicGame()
    {
        QWidget *menu = openMenu();
        if (!menu)
            return nullptr;
        type(menu, Qt::Key_C);
        return game();
    }

    FrmWord1 *word1() const { return static_cast<FrmWord1 *>(program.screen(ScreenId::Word1)); }

    // Characters as a keyboard sends them to the window's focused box, Enter included.
    static void typeText(QWidget *window, const QString &text)
    {
        for (QChar c : text) {
            const Qt::Key key = c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key(c.toUpper().unicode());
            const QString typed = c == QLatin1Char('\n') ? QStringLiteral("\r") : QString(c);
            QVERIFY(QTest::qWaitForWindowActive(window));
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), key, typed, Qt::NoModifier);
        }
    }

    // A letter guessed on the game screen, then the colour timer's tick that ends its flash.
    void guess(QChar letter)
    {
        type(game(), Qt::Key(letter.toUpper().unicode()));
        if (gameControls(*game()).tmrColor.isActive())
            game()->tmrColor_Timer();
    }
};

}  // namespace

void TestClassicGame::typedPhraseIsPlayedAndWon()
{
    Run run;
    FrmGame *game = run.openClassicGame();
    QVERIFY(game);
    QVERIFY(run.s().gClassicMode);
    run.pressPlay(game);
    FrmWord1 *entry = run.word1();
    QVERIFY(entry);
    QVERIFY(!game->acceptsInput());

    // Punctuation and a leading blank never reach the phrase; small letters become capitals.
    Run::typeText(entry, QStringLiteral(" ¿sol, sal?\nplanetas\n"));
    QVERIFY(!run.program.isOpen(ScreenId::Word1));
    QVERIFY(game->acceptsInput());
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("SOL SAL"));
    QCOMPARE(gameControls(*game).lblTopic->caption(), QStringLiteral("PLANETAS"));
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("JUGANDO"));

    for (QChar letter : QStringLiteral("sol"))
        run.guess(letter);
    QCOMPARE(int(run.s().gMistakes), 0);
    run.guess(QLatin1Char('a'));
    QCOMPARE(int(run.s().gState), 3);
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("¡VICTORIA!"));
    QVERIFY(run.platform.messages.isEmpty());
}

void TestClassicGame::escapeThenPlayAgainOffersTheTopic()
{
    Run run;
    FrmGame *game = run.openClassicGame();
    QVERIFY(game);
    run.pressPlay(game);
    QVERIFY(run.word1());
    Run::typeText(run.word1(), QStringLiteral("luna\n"));
    StartedProgram::type(run.word1(), Qt::Key_Escape);
    QVERIFY(!run.program.isOpen(ScreenId::Word1));
    QVERIFY(game->acceptsInput());
    QCOMPARE(int(run.s().gState), 0);

    // The game screen still answers its play key; the next entry starts empty.
    run.pressPlay(game);
    FrmWord1 *entry = run.word1();
    QVERIFY(entry);
    QVERIFY(entry->txtWord->text().isEmpty());
    Run::typeText(entry, QStringLiteral("luna\n\n"));
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("LUNA"));
    QCOMPARE(run.s().gClassicTopic, QStringLiteral("(NINGÚN TEMA)"));

    // Win it and play again: the topic given last time is offered.
    for (QChar letter : QStringLiteral("luna"))
        run.guess(letter);
    QCOMPARE(int(run.s().gState), 3);
    for (int i = 0; i < 200 && (gameControls(*game).tmrUp.isActive() || gameControls(*game).tmrScore.isActive()); ++i) {
        if (gameControls(*game).tmrUp.isActive())
            game->tmrUp_Timer();
        else
            game->tmrScore_Timer();
    }
    run.pressPlay(game);
    entry = run.word1();
    QVERIFY(entry);
    QCOMPARE(entry->txtTheme->text(), QStringLiteral("(NINGÚN TEMA)"));
    QCOMPARE(entry->txtTheme->palette().color(QPalette::Text), toQColor(run.s().gColorPressed));
}

QTEST_MAIN(TestClassicGame)
#include "tst_classic_game.moc"

/*
 * Tests the answer rules at two levels: judgeAnswer and earnsAnswerBonus as plain functions, then
 * the same rules through the whole game screen. In the PlayTable tests a phrase is started, typed
 * letters reveal part of it, an answer is queued, and asking for the answer takes it from that
 * queue. The outcome is read from the shared state, where gState is 1 during a game, 2 after a
 * loss and 3 after a win, and from the screen's own labels. The last test replaces the queue with
 * QtPlatform and a real modal box.
 */
#include "game/answer.h"
#include "support/play_table.h"

#include "ui/qt_platform.h"

#include <QAction>
#include <QApplication>
#include <QInputDialog>
#include <QTimer>
#include <QtTest>

using namespace qx;

// Writing the whole answer: how a typed answer is judged, the bonus for an early right answer,
// death for a wrong one, and the four ways of asking for it.
class TestAnswer : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this once before the first test, so the filter is in place for all of them.
    void initTestCase() { installTestMessageFilter(); }

    // Qt Test calls a slot ending in _data first, then runs the slot of the same name once for
    // each row it added.
    void judgement_data();
    void judgement();
    void bonusNeedsLessThanHalfRevealed_data();
    void bonusNeedsLessThanHalfRevealed();
    void rightAnswerWins_data();
    void rightAnswerWins();
    void wrongAnswerIsInstantDeath();
    void blankOrCancelLeavesTheGame_data();
    void blankOrCancelLeavesTheGame();
    void promptSaysTheStakes_data();
    void promptSaysTheStakes();
    void everyWayAsksOnlyDuringAGame_data();
    void everyWayAsksOnlyDuringAGame();
    void gameEndedBehindTheBoxIsNotEndedAgain();
    void realAnswerBoxClosesWhenTheGameEnds();
};

void TestAnswer::judgement_data()
{
    QTest::addColumn<QString>("phrase");  // as kept for comparison: folded capitals
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("verdict");
    // The verdicts travel as int, a type Qt Test can keep in a column and print when a comparison
    // fails.
    const int none = int(AnswerVerdict::None), right = int(AnswerVerdict::Right), wrong = int(AnswerVerdict::Wrong);
    QTest::newRow("capitals") << "LA MESA" << "LA MESA" << right;
    QTest::newRow("small letters") << "LA MESA" << "la mesa" << right;
    QTest::newRow("acute accents typed") << "CAMION" << "camión" << right;
    QTest::newRow("accents left out") << "CAMION" << "camion" << right;
    QTest::newRow("ñ is Ñ") << "AÑO" << "año" << right;
    // Ñ is a letter of its own, not an N with an accent, so folding must leave it alone in both
    // directions.
    QTest::newRow("n is not Ñ") << "AÑO" << "ano" << wrong;
    // The answer folds only the five acute vowels, while the phrase lost its diaeresis.
    QTest::newRow("U for Ü") << "PINGUINO" << "pinguino" << right;
    QTest::newRow("Ü typed") << "PINGUINO" << "pingüino" << wrong;
    QTest::newRow("grave accent typed") << "CAFE" << "cafè" << wrong;
    // Nothing is trimmed or joined: one blank too many, outside or between words, makes it another
    // text.
    QTest::newRow("blank before") << "LA MESA" << " la mesa" << wrong;
    QTest::newRow("blank after") << "LA MESA" << "la mesa " << wrong;
    QTest::newRow("two blanks between") << "LA MESA" << "la  mesa" << wrong;
    QTest::newRow("another phrase") << "LA MESA" << "la silla" << wrong;
    QTest::newRow("part of it") << "LA MESA" << "mesa" << wrong;
    // Nothing typed is None and not Wrong; blankOrCancelLeavesTheGame relies on this to keep the
    // game alive.
    QTest::newRow("empty") << "LA MESA" << "" << none;
    QTest::newRow("blanks only") << "LA MESA" << "   " << none;
    QTest::newRow("a tab is no blank") << "LA MESA" << "\t" << wrong;
}

void TestAnswer::judgement()
{
    QFETCH(QString, phrase);
    QFETCH(QString, typed);
    QFETCH(int, verdict);
    QCOMPARE(int(judgeAnswer(typed, phrase)), verdict);
}

void TestAnswer::bonusNeedsLessThanHalfRevealed_data()
{
    QTest::addColumn<int>("revealed");
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("bonus");
    QTest::newRow("4 of 10") << 4 << 10 << true;
    QTest::newRow("5 of 10: exactly half") << 5 << 10 << false;
    QTest::newRow("none of 1") << 0 << 1 << true;
    // Half of 3 is 1.5, so 1 is below it; a half cut down to the whole number 1 would refuse the
    // bonus here.
    QTest::newRow("1 of 3: the help letter") << 1 << 3 << true;
    QTest::newRow("1 of 2") << 1 << 2 << false;
}

void TestAnswer::bonusNeedsLessThanHalfRevealed()
{
    QFETCH(int, revealed);
    QFETCH(int, letters);
    QFETCH(bool, bonus);
    QCOMPARE(earnsAnswerBonus(revealed, letters), bonus);
}

void TestAnswer::rightAnswerWins_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("guesses");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("bonus");
    QTest::addColumn<int>("points");
    // Ten different letters and no strike: the base is 900 - 20 per revealed letter.
    QTest::newRow("4 of 10 revealed") << "MURCIÉLAGO" << "murc" << "murcielago" << true << 1230;
    // No bonus at exactly half: 900 - 5 * 20 = 800. In the row above 4 are revealed, and the bonus
    // adds half again: (900 - 4 * 20) * 1.5 = 1230.
    QTest::newRow("5 of 10 revealed") << "MURCIÉLAGO" << "murci" << "Murciélago" << false << 800;
    QTest::newRow("at once") << "MURCIÉLAGO" << "" << "MURCIELAGO" << true << 1350;
    // The blank is no letter: LA MESA has 6.
    QTest::newRow("two words, 1 of 6") << "LA MESA" << "m" << "la mesa" << true << 1320;
    // The guess of A reveals two letters, so M and A make 3 of 6: 900 - 3 * 20 = 840, without the
    // bonus.
    QTest::newRow("two words, 3 of 6") << "LA MESA" << "ma" << "la mesa" << false << 840;
}

void TestAnswer::rightAnswerWins()
{
    QFETCH(QString, phrase);
    QFETCH(QString, guesses);
    QFETCH(QString, answer);
    QFETCH(bool, bonus);
    QFETCH(int, points);
    PlayTable t;
    t.start(phrase);
    t.type(guesses);
    // Queued before the "!" is typed, because the prompt takes its answer while that key is still
    // being handled.
    t.platform().inputAnswers.enqueue(answer);
    t.type(QStringLiteral("!"));
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(t.s().gAnswerWritten, bonus);
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QString::fromUtf8("¡VICTORIA!"));
    QCOMPARE(t.board(), t.s().gPhraseCopy);  // the whole phrase is shown
    QCOMPARE(int(t.s().gPoints), points);
    QCOMPARE(gameControls(t.g).lblBonus->isVisible(), bonus);
    QCOMPARE(gameControls(t.g).lblPoints->caption(), QStringLiteral("+%1").arg(points));
    QVERIFY(!gameControls(t.g).mWrite->isEnabled());
}

// A wrong answer ends the game at once, however few strikes there are, and the loss shrinks with
// the share of letters already found.
void TestAnswer::wrongAnswerIsInstantDeath()
{
    PlayTable t;
    t.start(QStringLiteral("LA MESA"));
    t.type(QStringLiteral("ma"));  // 3 of 6 found
    t.platform().inputAnswers.enqueue(QStringLiteral("LA MASA"));
    t.type(QStringLiteral("!"));
    QCOMPARE(t.s().gState, Integer(2));
    QCOMPARE(gameControls(t.g).lblStatus->caption(), QString::fromUtf8("¡MUERTO!"));
    QVERIFY(gameControls(t.g).tmrDead.isActive());  // the death pose follows
    QVERIFY(!t.s().gAnswerWritten);
    QCOMPARE(int(t.s().gPoints), -500);  // -(1000 - 1000 * 3 / 6)
    // Death by answer is no strike: the strikes stay as they were.
    QCOMPARE(t.strikes(), QStringLiteral("______"));
    // After the end the keys and the answer are dead.
    t.type(QStringLiteral("!"));
    // Still the one prompt from before: the second "!" asked nothing.
    QCOMPARE(t.platform().inputPrompts.size(), 1);
}

void TestAnswer::blankOrCancelLeavesTheGame_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("answer");
    QTest::newRow("Cancel") << true << "";
    QTest::newRow("OK on nothing") << false << "";
    QTest::newRow("OK on blanks") << false << "  ";
}

void TestAnswer::blankOrCancelLeavesTheGame()
{
    QFETCH(bool, cancel);
    QFETCH(QString, answer);
    PlayTable t;
    // M is in the phrase and Z is not, so both the board and the strikes have something on them
    // that a cancelled prompt could disturb.
    t.start(QStringLiteral("LA MESA"));
    t.type(QStringLiteral("mz"));
    const QString board = t.board(), strikes = t.strikes(), counter = gameControls(t.g).lblCont->caption();
    if (cancel)
        t.platform().inputAnswers.enqueue(std::nullopt);
    else
        t.platform().inputAnswers.enqueue(answer);
    t.type(QStringLiteral("!"));
    QCOMPARE(t.platform().inputPrompts.size(), 1);
    QCOMPARE(t.s().gState, Integer(1));
    QCOMPARE(t.board(), board);
    QCOMPARE(t.strikes(), strikes);
    QCOMPARE(gameControls(t.g).lblCont->caption(), counter);
    QVERIFY(gameControls(t.g).mWrite->isEnabled());
    // The game goes on: a guess still counts.
    t.type(QStringLiteral("a"));
    // L, E and S are still dots: M came from the first guesses and both As from this one.
    QCOMPARE(t.board(), QStringLiteral(".A M..A"));
}

void TestAnswer::promptSaysTheStakes_data()
{
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("prompt");
    QTest::newRow("Spanish") << false
                             << QString::fromUtf8(
                                    "Introduce la respuesta.\r\nTen cuidado, si te equivocas es muerte rápida.");
    QTest::newRow("English") << true << "Enter the answer.\r\nBe careful, wrong is quick death.";
}

void TestAnswer::promptSaysTheStakes()
{
    QFETCH(bool, english);
    QFETCH(QString, prompt);
    PlayTable t(1, english);
    t.start(QStringLiteral("SOL"));
    t.g.eEnterWord();
    QCOMPARE(t.platform().inputPrompts, QStringList{prompt});
}

void TestAnswer::everyWayAsksOnlyDuringAGame_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("! typed") << "!";
    QTest::newRow("WRITE key") << "key";
    QTest::newRow("Ctrl+E") << "ctrl";
    QTest::newRow("menu item") << "menu";
}

void TestAnswer::everyWayAsksOnlyDuringAGame()
{
    QFETCH(QString, way);
    PlayTable t;
    const auto ask = [&] {
        if (way == QLatin1String("!"))
            t.type(QStringLiteral("!"));
        else if (way == QLatin1String("key"))
            QTest::mouseClick(gameControls(t.g).lblKey[40], Qt::LeftButton);
        else if (way == QLatin1String("ctrl"))
            QTest::keyClick(&t.g, Qt::Key_E, Qt::ControlModifier);
        else
            gameControls(t.g).mWrite->trigger();  // a disabled item does not fire, so this asks eEnterWord too
    };
    ask();  // before any game
    QCOMPARE(t.platform().inputPrompts.size(), 0);
    t.start(QStringLiteral("LA MESA"));
    t.platform().inputAnswers.enqueue(QStringLiteral("la mesa"));
    ask();
    QCOMPARE(t.platform().inputPrompts.size(), 1);
    QCOMPARE(t.s().gState, Integer(3));
    // Ctrl+E is no guess of an E.
    QCOMPARE(t.strikes(), QStringLiteral("______"));
    // Called directly, past the keys and the menu item, so it is eEnterWord itself that must
    // refuse outside a game.
    t.g.eEnterWord();  // after the end
    QCOMPARE(t.platform().inputPrompts.size(), 1);
}

void TestAnswer::gameEndedBehindTheBoxIsNotEndedAgain()
{
    PlayTable t;
    t.start(QStringLiteral("LA MESA"));
    // The clock runs out while the player is still typing.
    t.platform().whileInputOpen = [&t] {
        // Runs while the prompt is open, so the game is already lost when eEnterWord gets the
        // right answer back.
        t.s().gState = 2;
        t.g.eFinalStep();
    };
    t.platform().inputAnswers.enqueue(QStringLiteral("la mesa"));
    t.type(QStringLiteral("!"));
    QCOMPARE(t.s().gState, Integer(2));
    // A second ending would count the game twice, or turn the loss into a win.
    QCOMPARE(int(t.s().gGamesPlayed), 1);
    // No letter was found, so the loss is whole: -(1000 - 1000 * 0 / 6).
    QCOMPARE(int(t.s().gPoints), -1000);
    QVERIFY(!t.s().gAnswerWritten);
}

void TestAnswer::realAnswerBoxClosesWhenTheGameEnds()
{
    // The real box over the real screen: the game's end (the clock's, in play) closes it, and
    // the right answer typed into it meanwhile is not read.
    ProgramFolder folder;
    // Locals are destroyed in reverse order, so the program goes before the platform and the
    // folder it was given.
    QtPlatform platform;
    Program program(platform, folder.path(), QStringLiteral("quorvix"), {});
    SharedState &s = program.state();
    s.setStartColours();
    s.gSettingsLoaded = true;
    FrmGame &g = program.frmGame();
    g.show();
    s.gPhrase = QStringLiteral("SOL");
    s.gTopicName = QStringLiteral("PRUEBA");
    // Needs gPhrase set first, and must come before ePlayNewGame starts the game on the prepared
    // phrase.
    ePreparePhrase(s, platform);
    g.ePlayNewGame();
    bool sawBox = false, closedByTheEnd = false;
    // eEnterWord does not return while the modal box is open, so the test acts from a timer that
    // fires inside the box's own event loop.
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        // The box is not up yet; the timer repeats, so the next tick looks again.
        if (!box)
            return;
        // Stopped before the game is ended, so that this step happens only once.
        watch.stop();
        sawBox = true;
        box->setTextValue(QStringLiteral("sol"));
        s.gState = 2;
        g.eFinalStep();
        // Read right after eFinalStep, in the same tick, so only the game's end can have closed
        // the box.
        closedByTheEnd = !box->isVisible();
        // Without this a box left open would hang the test instead of failing it.
        if (!closedByTheEnd)
            box->reject();
    });
    // Must be started before eEnterWord, which blocks until the box closes.
    watch.start();
    g.eEnterWord();
    QVERIFY(sawBox);
    QVERIFY(closedByTheEnd);
    QCOMPARE(s.gState, Integer(2));
    QVERIFY(!s.gAnswerWritten);
    QCOMPARE(gameControls(g).lblStatus->caption(), QStringLiteral("¡MUERTO!"));
    // Objects given to deleteLater wait for the event loop; this frees them now, while the program
    // and the platform still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QTEST_MAIN(TestAnswer)
#include "tst_answer.moc"

#include "game/help_letter.h"
#include "support/play_table.h"

#include <QAction>
#include <QtTest>

using namespace qx;

// The help letter of the first-letter option: which letter is given, how it shows, the two
// refusals, and what it costs at the end of the game.
class TestHelpLetter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }

    void choice_data();
    void choice();
    void givenAtTheStartWithoutFlashOrSound();
    void givenLetterShowsUnderHiddenLetters();
    void refusalsSaySoAndCostNothing_data();
    void refusalsSaySoAndCostNothing();
    void helpCostsOneLettersShare_data();
    void helpCostsOneLettersShare();
    void toggleTakesEffectFromTheNextGame();
};

void TestHelpLetter::choice_data()
{
    QTest::addColumn<QString>("phrase");  // as kept for comparison: folded capitals
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("refusal");
    const int none = HelpChoice::None, tooShort = HelpChoice::TooShort, allRepeat = HelpChoice::AllRepeat;
    QTest::newRow("first letter unique") << "SOL" << "SOL" << "S" << none;
    QTest::newRow("first letters repeat") << "PAPAYA" << "PAPAYA" << "Y" << none;
    QTest::newRow("across words") << "LA LUNA" << "LA LUNA" << "U" << none;
    // Á and A are one letter repeated; without folding Á would be the first unique one.
    QTest::newRow("accents fold") << "AGATA" << "ÁGATA" << "G" << none;
    QTest::newRow("Ü folds to U") << "PINGUINO PUNTO" << "PINGÜINO PUNTO" << "G" << none;
    QTest::newRow("Ñ is not N") << "NANA ÑA" << "NANA ÑA" << "Ñ" << none;
    QTest::newRow("a digit once") << "SOS SOS 5" << "SOS SOS 5" << "5" << none;
    QTest::newRow("first of two unique") << "ABRACADABRA MAGIA" << "ABRACADABRA   MAGIA" << "C" << none;
    // The one blank between words is no character to give away.
    QTest::newRow("a single blank") << "OSO OSO" << "OSO OSO" << "" << allRepeat;
    QTest::newRow("blanks count toward the length") << "A B" << "A B" << "A" << none;
    QTest::newRow("two letters") << "YO" << "YO" << "" << tooShort;
    QTest::newRow("every letter repeats") << "MAMA" << "MAMÁ" << "" << allRepeat;
    QTest::newRow("words of repeats") << "ANANA NANA" << "ANANA NANA" << "" << allRepeat;
    // A mark is on the board from the start: no letter to give away.
    QTest::newRow("a mark once") << "OSO'OSO" << "OSO'OSO" << "" << allRepeat;
    QTest::newRow("past the hyphens") << "ROCK-N-ROLL" << "ROCK-N-ROLL" << "C" << none;
    QTest::newRow("the only letter is not given") << "¡A!" << "¡A!" << "" << tooShort;
}

void TestHelpLetter::choice()
{
    QFETCH(QString, phrase);
    QFETCH(QString, board);
    QFETCH(QString, letter);
    QFETCH(int, refusal);
    const HelpChoice help = chooseHelpLetter(phrase, board);
    QCOMPARE(help.letter, letter);
    QCOMPARE(int(help.refusal), refusal);
}

void TestHelpLetter::givenAtTheStartWithoutFlashOrSound()
{
    PlayTable t;
    t.s().gFirstLetter = true;
    t.s().gSoundOn = true;
    t.start(QStringLiteral("PAPAYA"));
    QCOMPARE(t.board(), QStringLiteral("....Y."));
    QCOMPARE(gameControls(t.g).lblCont->caption(), QStringLiteral("1/6"));
    QCOMPARE(int(t.s().gRevealedCount), 1);
    QVERIFY(gameControls(t.g).lblKey[26]->isHidden());  // Y
    QVERIFY(gameControls(t.g).shpKey[26]->isHidden());
    QVERIFY(t.s().gHelpUsed);
    QCOMPARE(t.s().gState, Integer(1));
    QVERIFY(t.platform().messages.isEmpty());
    QVERIFY(gameControls(t.g).lblStatus->backColor() != t.s().gColorGreen);
    // Only the start sound follows, no letter sound.
    t.playPendingSound();
    QCOMPARE(t.soundsPlayed(), QList<int>{2});
    // The player's own guesses are ordinary again.
    t.type(QStringLiteral("p"));
    QCOMPARE(gameControls(t.g).lblStatus->backColor(), t.s().gColorGreen);
}

void TestHelpLetter::givenLetterShowsUnderHiddenLetters()
{
    PlayTable t;
    t.s().gFirstLetter = true;
    t.g.mHide_Click();
    t.start(QStringLiteral("ÁRBOL"));
    QCOMPARE(t.board(), QStringLiteral("Á...."));  // the accent as on the board
    t.type(QStringLiteral("r"));
    QCOMPARE(t.board(), QStringLiteral("Á?..."));
}

void TestHelpLetter::refusalsSaySoAndCostNothing_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("message");
    QTest::newRow("too short") << "YO" << false << "La frase es muy corta para ayudarte.";
    QTest::newRow("too short, English") << "YO" << true << "The phrase is too short to help you.";
    QTest::newRow("all repeat") << "MAMÁ" << false << "No hay letras sin repetir para ayudarte.";
    QTest::newRow("all repeat, English") << "MAMÁ" << true << "No unrepeating letters to help you.";
}

void TestHelpLetter::refusalsSaySoAndCostNothing()
{
    QFETCH(QString, phrase);
    QFETCH(bool, english);
    QFETCH(QString, message);
    PlayTable t(1, english);
    t.s().gFirstLetter = true;
    t.start(phrase);
    QCOMPARE(t.platform().messageTexts(), QStringList{message});
    QCOMPARE(t.platform().messages.first().kind, Platform::Message::Information);
    QVERIFY(!t.s().gHelpUsed);
    QCOMPARE(gameControls(t.g).lblCont->caption(), QStringLiteral("0/%1").arg(phrase.size()));
    QCOMPARE(t.board(), QString(phrase.size(), u'.'));
    t.type(phrase);  // won by its letters: full points, nothing deducted
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(int(t.s().gPoints), 900 - 20 * int(phrase.size()));
}

void TestHelpLetter::helpCostsOneLettersShare_data()
{
    QTest::addColumn<bool>("firstLetter");
    QTest::addColumn<QString>("answer");  // empty: won by guessing the other letters
    QTest::addColumn<int>("points");
    // PAPAYA, no strike, won with all 6 revealed: a base of 780, a sixth of it for the help.
    QTest::newRow("guessed, no help") << false << "" << 780;
    QTest::newRow("guessed, with help") << true << "" << 650;
    // Written right after the help letter (1 of 6): the base is 880, less 147, then the bonus.
    QTest::newRow("written, with help") << true << "papaya" << 1099;
}

void TestHelpLetter::helpCostsOneLettersShare()
{
    QFETCH(bool, firstLetter);
    QFETCH(QString, answer);
    QFETCH(int, points);
    PlayTable t;
    t.s().gFirstLetter = firstLetter;
    t.start(QStringLiteral("PAPAYA"));
    if (answer.isEmpty()) {
        t.type(QStringLiteral("pay"));
    } else {
        t.platform().inputAnswers.enqueue(answer);
        t.g.eEnterWord();
    }
    QCOMPARE(t.s().gState, Integer(3));
    QCOMPARE(int(t.s().gPoints), points);
}

void TestHelpLetter::toggleTakesEffectFromTheNextGame()
{
    PlayTable t;
    t.start(QStringLiteral("SOL"));
    t.g.mHelpy_Click();  // first letter on, mid-game
    QVERIFY(t.s().gFirstLetter);
    QCOMPARE(t.board(), QStringLiteral("..."));
    QVERIFY(!t.s().gHelpUsed);
    t.type(QStringLiteral("sol"));
    t.g.eResetGame();
    t.start(QStringLiteral("LUNA"));
    QCOMPARE(t.board(), QStringLiteral("L..."));
    QVERIFY(t.s().gHelpUsed);
}

QTEST_MAIN(TestHelpLetter)
#include "tst_help_letter.moc"

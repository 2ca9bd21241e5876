#include "support/started_program.h"

#include <QFile>
#include <QtTest>

using namespace qx;

// Whole arcade games from the start-up screen, played with the keyboard as a person would:
// a victory by the last letter and the next game, and a death that takes every point.
// Timers are stepped through their tick slots, so the test never waits for time to pass.
class TestPlayGame : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installTestMessageFilter(); }
    void cleanup() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    void victoryByTheLastLetterThenTheNextGame();
    void deathWithNothingFoundTakesEveryPoint();
    void phraseWithMarksWonByLettersAlone();
};

namespace {

struct Run : StartedProgram {
    explicit Run(const QByteArray &topic = "Cosas [espa\xf1ol]\r\nsol\r\nsal\r\n")
    {
        folder.write(QStringLiteral("Temas/a.txt"), topic);
        // Sounds on (line 2), manual way, topic 0.
        folder.write(QStringLiteral("QX-Config.ini"), "0\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    }

    // Play, then the topic screen's Enter on the preselected topic.
    void playNext()
    {
        pressPlay(game());
        if (FrmWord2 *topics = word2())
            type(topics, Qt::Key_Return);
    }

    void typeLetters(const QString &letters)
    {
        for (QChar c : letters)
            type(game(), Qt::Key(c.toUpper().unicode()));
    }

    // The sound timer's tick, if a sound was asked for.
    void playSound()
    {
        if (gameControls(*game()).tmrSound.isActive())
            game()->tmrSound_Timer();
    }

    QList<int> soundsPlayed() const
    {
        QList<int> numbers;
        for (const QByteArray &wav : platform.sounds) {
            for (int n = 1; n <= 7; ++n) {
                QFile file(QStringLiteral(":/sounds/%1.wav").arg(100 + n));
                if (file.open(QIODevice::ReadOnly) && file.readAll() == wav)
                    numbers << n;
            }
        }
        return numbers;
    }
};

}  // namespace

void TestPlayGame::victoryByTheLastLetterThenTheNextGame()
{
    Run run;
    FrmGame *game = run.openGame();
    QVERIFY(game);
    run.playNext();
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(game->windowTitle(), QStringLiteral("Quorvix | Modo arcade"));
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("SOL"));
    run.playSound();

    for (const char *letter : {"s", "o"}) {
        run.typeLetters(QString::fromLatin1(letter));
        QCOMPARE(gameControls(*game).lblBluebar[0]->backColor(), run.s().gColorGreen);
        run.playSound();
        game->tmrColor_Timer();
        QCOMPARE(gameControls(*game).lblBluebar[0]->backColor(), run.s().gColorAccent);
    }
    run.typeLetters(QStringLiteral("l"));
    QCOMPARE(int(run.s().gState), 3);
    QCOMPARE(gameControls(*game).lblBluebar[0]->backColor(), run.s().gColorGreen);
    QCOMPARE(gameControls(*game).lblBluebar[1]->backColor(), run.s().gColorGreen);
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("¡VICTORIA!"));
    QCOMPARE(gameControls(*game).lblPoints->caption(), QStringLiteral("+840"));
    run.playSound();
    QCOMPARE(run.soundsPlayed(), QList<int>({2, 6, 6, 5}));

    // The points rise to the bar, then the score counts up to its new value.
    const int startTop = gameControls(*game).lblPoints->top();
    game->tmrUp_Timer();
    QVERIFY(gameControls(*game).lblPoints->top() < startTop);
    for (int i = 0; i < 20 && gameControls(*game).tmrUp.isActive(); ++i)
        game->tmrUp_Timer();
    QVERIFY(gameControls(*game).lblPoints->isHidden());
    QStringList counted;
    for (int i = 0; i < 200 && gameControls(*game).tmrScore.isActive(); ++i) {
        game->tmrScore_Timer();
        counted << gameControls(*game).lblScore->caption();
    }
    QCOMPARE(counted.first(), QStringLiteral("PUNTOS/ 1010"));
    QCOMPARE(counted.last(), QStringLiteral("PUNTOS/ 1840"));

    run.playNext();
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(game->windowTitle(), QStringLiteral("Quorvix | Modo arcade [1]"));
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("SAL"));  // never the same phrase twice
    QVERIFY(run.platform.messages.isEmpty());
}

void TestPlayGame::deathWithNothingFoundTakesEveryPoint()
{
    Run run;
    FrmGame *game = run.openGame();
    QVERIFY(game);
    run.playNext();
    QCOMPARE(run.s().gScore, Number(1000));
    const SharedState &s = run.s();

    // A wrong letter flashes red until the colour timer's tick 400 ms later.
    run.typeLetters(QStringLiteral("b"));
    QCOMPARE(gameControls(*game).lblStatus->backColor(), s.gColorRed);
    QCOMPARE(gameControls(*game).lblStrike[0]->caption(), QStringLiteral("B"));
    QCOMPARE(gameControls(*game).tmrColor.interval(), 400);
    game->tmrColor_Timer();
    QCOMPARE(gameControls(*game).lblStatus->backColor(), s.gColorAccent);
    // The same letter again: yellow, and no second strike.
    run.typeLetters(QStringLiteral("b"));
    QCOMPARE(gameControls(*game).lblStatus->backColor(), s.gColorYellow);
    QCOMPARE(int(s.gMistakes), 1);

    // With four strikes the game cannot be left.
    run.typeLetters(QStringLiteral("cde"));
    QCOMPARE(int(s.gMistakes), 4);
    run.type(game, Qt::Key_Return);
    QCOMPARE(run.platform.messageTexts(),
             QStringList{QStringLiteral("Tienes muchos errores para poder abandonar la partida, continúa o reinicia el "
                                        "juego.")});
    QCOMPARE(int(s.gState), 1);

    // The sixth strike kills.
    run.typeLetters(QStringLiteral("fg"));
    QCOMPARE(int(s.gState), 2);
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("¡MUERTO!"));
    game->tmrColor_Timer();
    QCOMPARE(gameControls(*game).lblBluebar[0]->backColor(), s.gColorRed);
    for (int k = 1; k <= 3; ++k) {
        QVERIFY(!gameControls(*game).lblLetter[k]->isHidden());
        QCOMPARE(gameControls(*game).lblLetter[k]->ink(), s.gColorRed);
    }
    QCOMPARE(gameControls(*game).lblLetter[1]->caption(), QStringLiteral("S"));
    QVERIFY(gameControls(*game).tmrDead.isActive());
    game->tmrDead_Timer();
    QCOMPARE(gameControls(*game).shpPrt0->caption(), QStringLiteral("x x"));
    QCOMPARE(gameControls(*game).shpPrt7->top(), 3720);

    // -1000 from 1000: nothing left. The rise follows the death sound.
    QCOMPARE(gameControls(*game).lblPoints->caption(), QStringLiteral("-1000"));
    run.playSound();
    QCOMPARE(run.soundsPlayed().last(), 3);
    for (int i = 0; i < 20 && gameControls(*game).tmrUp.isActive(); ++i)
        game->tmrUp_Timer();
    for (int i = 0; i < 200 && gameControls(*game).tmrScore.isActive(); ++i)
        game->tmrScore_Timer();
    QCOMPARE(gameControls(*game).lblScore->caption(), QStringLiteral("SIN PUNTOS/ 0"));

    run.type(game, Qt::Key_Return);
    QCOMPARE(run.platform.messageTexts().last(),
             QStringLiteral("Perdiste todos tus puntos, para volver a jugar el modo arcade reinicia el juego."));
    QCOMPARE(int(s.gState), 2);  // the ended game stays
    QVERIFY(!run.program.isOpen(ScreenId::Word2));
}

void TestPlayGame::phraseWithMarksWonByLettersAlone()
{
    // A topic file may hold any text; no key types a hyphen.
    Run run("M\xfasica [espa\xf1ol]\r\nrock-n-roll\r\nrock-n-roll\r\n");
    FrmGame *game = run.openGame();
    QVERIFY(game);
    run.playNext();
    QCOMPARE(int(run.s().gState), 1);
    QCOMPARE(run.s().gPhraseBoard, QStringLiteral("ROCK-N-ROLL"));
    QCOMPARE(gameControls(*game).lblCont->caption(), QStringLiteral("0/9"));
    for (int k : {5, 7}) {
        QVERIFY(!gameControls(*game).lblLetter[k]->isHidden());
        QCOMPARE(gameControls(*game).lblLetter[k]->caption(), QStringLiteral("-"));
    }
    const QStringList counters{"2/9", "4/9", "5/9", "6/9", "7/9"};
    int i = 0;
    for (const char *letter : {"r", "o", "c", "k", "n"}) {
        run.typeLetters(QString::fromLatin1(letter));
        QCOMPARE(gameControls(*game).lblCont->caption(), counters.at(i++));
        QCOMPARE(int(run.s().gState), 1);
    }
    run.typeLetters(QStringLiteral("l"));
    QCOMPARE(int(run.s().gState), 3);
    QCOMPARE(gameControls(*game).lblStatus->caption(), QStringLiteral("¡VICTORIA!"));
    QCOMPARE(int(run.s().gRevealedCount), 9);
    QCOMPARE(int(run.s().gMistakes), 0);
    // Nine letters found, no strike: (900 - 20 x 9) / 1. Counting the two hyphens as found
    // letters would have given 680.
    QCOMPARE(gameControls(*game).lblPoints->caption(), QStringLiteral("+720"));
    QCOMPARE(gameControls(*game).lblLetter[5]->caption(), QStringLiteral("-"));
    QVERIFY(run.platform.messages.isEmpty());
}

QTEST_MAIN(TestPlayGame)
#include "tst_play_game.moc"

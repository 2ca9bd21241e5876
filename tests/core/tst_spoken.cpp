/*
 * Checks the sentences made for a screen reader from the game's captions, board, clock and scores,
 * in Spanish and English. The functions under test take plain values and return text, so the tests
 * share no state and may run in any order. Tables hold the cases with many forms, while the clock
 * and the blinking status are checked directly. Expected texts are compared whole, so punctuation
 * counts: it sets the pauses in the speech.
 */
#include "core/game_rules.h"
#include "core/spoken.h"

#include <QtTest>

using namespace qx;

// The wording a screen reader speaks: the board as a player says it, the strikes, the clock.
class TestSpoken : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void boardReading_data();
    void boardReading();
    void spokenCaption_data();
    void spokenCaption();
    void clockSpeaksOnlyItsLastTenSeconds();
    void statusIsSaidWithoutItsBlink();
    void spokenText_data();
    void spokenText();
    void gameTitleSaysWhatItsCounterCounts_data();
    void gameTitleSaysWhatItsCounterCounts();
    void hitSaysTheLetterAndTheCount_data();
    void hitSaysTheLetterAndTheCount();
    void durationReading_data();
    void durationReading();
};

void TestSpoken::spokenText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("spoken");
    // The bar and the opening bracket turn into commas, and the closing bracket at the end
    // disappears without leaving one.
    QTest::newRow("window title") << "Quorvix | Modo arcade [1]" << false << "Quorvix, Modo arcade, 1";
    // A slash followed by a blank is a pause. Between two numbers, as in the next rows, it is read
    // as "de" or "of".
    QTest::newRow("score") << "SCORE/ 1000" << true << "SCORE, 1000";
    QTest::newRow("count es") << "Turista 3/12" << false << "Turista 3 de 12";
    QTest::newRow("count en") << "Tour 3/12" << true << "Tour 3 of 12";
    // A colon between digits belongs to the figure and stays; one followed by a blank becomes a
    // comma, as in the next row.
    QTest::newRow("clock stays") << "1:30" << false << "1:30";
    QTest::newRow("colon and semicolon") << "Acierto, A: oculta; 2 de 11" << false << "Acierto, A, oculta, 2 de 11";
    QTest::newRow("quoted") << "La fuente 'Arial Rounded MT Bold' no está." << false
                            << "La fuente Arial Rounded MT Bold no está.";
    // Quotes around a name are dropped, but an apostrophe with letters on both sides is part of
    // the word.
    QTest::newRow("apostrophe in a word") << "DON'T PANIC" << true << "DON'T PANIC";
    QTest::newRow("brackets around all") << "(TEMA)" << false << "TEMA";
    QTest::newRow("sign before a stop") << "Seleccione un tema:" << false << "Seleccione un tema";
    QTest::newRow("points and exclamations") << "¡VICTORIA! +309 puntos" << false << "¡VICTORIA! +309 puntos";
    // The spaced dash becomes a comma and takes the blank before it along; the dots and the colon
    // inside the number that follows are left alone.
    QTest::newRow("dash in a host's entry") << "Sala de Ana — 192.168.1.5:5050" << false << "Sala de Ana, 192.168.1.5:5050";
    QTest::newRow("en dash") << "Round 2 – 3 players" << true << "Round 2, 3 players";
    // With no figure before it, the sign names a column and is read "percentage"; right after a
    // figure, or one blank later, it is read "percent".
    QTest::newRow("percent column en") << "Win %: 50" << true << "Win percentage, 50";
    QTest::newRow("percent column es") << "Victorias en %: 50" << false << "Victorias en porcentaje, 50";
    QTest::newRow("percent figure") << "50% de las partidas" << false << "50 por ciento de las partidas";
    QTest::newRow("percent after a blank") << "Win rate 75 %" << true << "Win rate 75 percent";
    QTest::newRow("line break ends a sentence") << "La frase tiene 2 letras\nEscriba otra" << false
                                                << "La frase tiene 2 letras. Escriba otra";
    // The text already ends its sentence there, so no second stop is added, and the two characters
    // of the break count as one.
    QTest::newRow("line break after a stop") << "Too short.\r\nType another" << true << "Too short. Type another";
}

void TestSpoken::spokenText()
{
    QFETCH(QString, text);
    QFETCH(bool, english);
    QFETCH(QString, spoken);
    // The qualifier is needed: inside the class the plain name means this test method, which hides
    // the function of the same name. The same holds for durationReading, boardReading and
    // spokenCaption.
    QCOMPARE(qx::spokenText(text, english), spoken);
}

void TestSpoken::gameTitleSaysWhatItsCounterCounts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("classic");
    QTest::addColumn<int>("games");
    QTest::addColumn<bool>("hard");
    QTest::addColumn<bool>("clock");
    QTest::addColumn<int>("selection");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("spoken");
    // No games played means no counter at all, rather than a zero. The mode, given in capitals, is
    // expected with just its first letter large.
    QTest::newRow("first game") << "MODO ARCADE" << false << 0 << false << false << 0 << false << "Quorvix, Modo arcade";
    QTest::newRow("one game es") << "MODO ARCADE" << false << 1 << false << false << 0 << false
                                 << "Quorvix, Modo arcade, 1 partida jugada";
    QTest::newRow("one game en") << "ARCADE MODE" << false << 1 << false << false << 0 << true
                                 << "Quorvix, Arcade mode, 1 game played";
    // Fixes the order of the parts: mode, games, hard score, clock, tour. Three games take the
    // plural, where one game takes the singular above.
    QTest::newRow("all of it en") << "ARCADE MODE" << false << 3 << true << true << 2 << true
                                  << "Quorvix, Arcade mode, 3 games played, hard score, against the clock, Tour 2 of 5";
    // The classic title shows no counter and no hard score.
    QTest::newRow("classic es") << "MODO CLÁSICO" << true << 4 << true << true << 0 << false
                                << "Quorvix, Modo clásico, contra reloj";
}

void TestSpoken::gameTitleSaysWhatItsCounterCounts()
{
    qx::TitleInputs in;
    QFETCH(QString, mode);
    in.modeCaption = mode;
    QFETCH(bool, classic);
    in.classic = classic;
    QFETCH(int, games);
    in.gamesPlayed = games;
    QFETCH(bool, hard);
    in.hardScore = hard;
    QFETCH(bool, clock);
    in.againstClock = clock;
    QFETCH(int, selection);
    in.selection = selection;
    QFETCH(bool, english);
    in.english = english;
    // Filled in for all rows, even those with selection 0. These expect no tour in the title, so
    // the selection must decide and not whether this text is empty.
    in.tourPosition = english ? QStringLiteral("Tour 2/5") : QStringLiteral("Turista 2/5");
    QFETCH(QString, spoken);
    QCOMPARE(qx::spokenGameTitle(in), spoken);
}

// Letter, count and total are fixed at A, 2 and 11 by the test. With an empty board the
// announcement is just the hit; with a board reading, the hit ends in a full stop and the reading
// follows unchanged, even though it says the count again.
void TestSpoken::hitSaysTheLetterAndTheCount_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("said");
    QTest::newRow("es") << QString() << false << "A, 2 de 11";
    QTest::newRow("en") << QString() << true << "A, 2 of 11";
    QTest::newRow("a word completed") << "E, L, espacio, oculta. 2 de 11" << false << "A, 2 de 11. E, L, espacio, oculta. 2 de 11";
}

void TestSpoken::hitSaysTheLetterAndTheCount()
{
    QFETCH(QString, board);
    QFETCH(bool, english);
    QFETCH(QString, said);
    QCOMPARE(hitAnnouncement(QStringLiteral("A"), 2, 11, board, english), said);
}

// 90 seconds split into 1 minute and 30 seconds. A part that is zero is left out, as in 120, but 0
// itself still has to say something.
void TestSpoken::durationReading_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("said");
    QTest::newRow("minutes and seconds") << 90 << false << "1 minuto y 30 segundos";
    QTest::newRow("whole minutes") << 120 << true << "2 minutes";
    QTest::newRow("one second") << 1 << true << "1 second";
    QTest::newRow("none") << 0 << false << "0 segundos";
}

void TestSpoken::durationReading()
{
    QFETCH(int, seconds);
    QFETCH(bool, english);
    QFETCH(QString, said);
    QCOMPARE(qx::durationReading(seconds, english), said);
}

// The dots differ in number from one blink to the next, so they and the blanks beside them are
// removed; a status without dots passes unchanged.
void TestSpoken::statusIsSaidWithoutItsBlink()
{
    QCOMPARE(spokenStatus(QStringLiteral("... JUGANDO ...")), QStringLiteral("JUGANDO"));
    QCOMPARE(spokenStatus(QStringLiteral(". PLAYING .")), QStringLiteral("PLAYING"));
    QCOMPARE(spokenStatus(QStringLiteral("¡MUERTO!")), QStringLiteral("¡MUERTO!"));
}

void TestSpoken::boardReading_data()
{
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("found");
    QTest::addColumn<int>("letters");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("reading");
    // An empty cell stands for a letter not yet found, while a cell holding a blank is a gap
    // between words; the two must not be confused.
    const QString hidden;
    QTest::newRow("issue's example") << QStringList{"S", "O", hidden} << 2 << 3 << true << "S, O, hidden. 2 of 3";
    QTest::newRow("spanish") << QStringList{"S", "O", hidden} << 2 << 3 << false << "S, O, oculta. 2 de 3";
    // Blanks between words, also the padding where a row breaks, are one word break; blanks at
    // the edges say nothing.
    QTest::newRow("word breaks") << QStringList{" ", "A", " ", " ", hidden, " "} << 1 << 2 << true
                                 << "A, space, hidden. 1 of 2";
    // A question mark shown on the board is spoken as a word, since a bare sign between commas
    // could pass unheard.
    QTest::newRow("question marks") << QStringList{"?", hidden} << 1 << 2 << false
                                    << "interrogación, oculta. 1 de 2";
    // A total of 0 letters leaves the count out, even though 2 are given as found.
    QTest::newRow("game over: no count") << QStringList{"S", "O", "L"} << 2 << 0 << true << "S, O, L";
    // Once the edge blanks are dropped nothing is left to read, so the reading says that there is
    // no phrase instead of being empty.
    QTest::newRow("no phrase") << QStringList{" ", " "} << 0 << 0 << false << "sin frase";
}

void TestSpoken::boardReading()
{
    QFETCH(QStringList, cells);
    QFETCH(int, found);
    QFETCH(int, letters);
    QFETCH(bool, english);
    QFETCH(QString, reading);
    QCOMPARE(qx::boardReading(cells, found, letters, english), reading);
}

// In a caption & marks the shortcut letter and is not spoken, while && stands for one real &. A
// lone & at the end is dropped too, with no character after it to mark, and blanks at the edges
// are trimmed.
void TestSpoken::spokenCaption_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("spoken");
    QTest::newRow("marked letter") << "MODO &ARCADE" << "MODO ARCADE";
    QTest::newRow("marked sign") << "¿QUÉ ES ESO&?" << "¿QUÉ ES ESO?";
    QTest::newRow("doubled") << "A && B" << "A & B";
    QTest::newRow("trailing") << "FIN&" << "FIN";
    QTest::newRow("padded") << " USAR &WIKIPEDIA" << "USAR WIKIPEDIA";
}

void TestSpoken::spokenCaption()
{
    QFETCH(QString, caption);
    QFETCH(QString, spoken);
    QCOMPARE(qx::spokenCaption(caption), spoken);
}

// Tests both edges: 11 is silent and 10 speaks, 1 speaks in the singular and 0 is silent again.
void TestSpoken::clockSpeaksOnlyItsLastTenSeconds()
{
    QVERIFY(clockAnnouncement(11, true).isEmpty());
    QCOMPARE(clockAnnouncement(10, true), QStringLiteral("10 seconds left"));
    QCOMPARE(clockAnnouncement(1, false), QStringLiteral("queda 1 segundo"));
    QVERIFY(clockAnnouncement(0, true).isEmpty());  // the end of the game speaks then
}

QTEST_MAIN(TestSpoken)
#include "tst_spoken.moc"

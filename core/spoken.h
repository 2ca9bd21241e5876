#pragma once

#include <QString>
#include <QStringList>

// What a screen reader says about the game: the board, the strikes and the changes a sighted
// player sees at once, in the game's two languages. Plain functions of values, so that the
// wording is tested without a window.

namespace qx {

// A caption as it is read: "&" marks the underlined letter and is not spoken ("&&" is one "&").
QString spokenCaption(const QString &caption);

// The board as a player would say it. Each entry is one slot: " " a blank between words, an
// empty string a letter still hidden, otherwise the character the slot shows. Letters are read
// one by one, a hidden letter as a word, each run of blanks as one word break, then the count
// of letters found: "S, O, hidden; 2 of 3". Without letters to count (a game over) no count.
QString boardReading(const QStringList &cells, int found, int letters, bool english);

// The status bar's text without the dots that blink around "PLAYING": the state it says does
// not change with them.
QString spokenStatus(const QString &caption);

// The wrong characters of the top bar: "wrong letters: A, B" ("none" without any).
QString strikesReading(const QStringList &strikes, bool english);

// "2 de 11": letters found of the phrase's letters.
QString letterCount(int found, int letters, bool english);

// What is said after a guess: the letter found and the count ("A, 2 de 11"), with the board
// after it when given (a word completed); a strike and how many there are; a character tried
// before.
QString hitAnnouncement(const QString &letter, int found, int letters, const QString &board, bool english);
QString strikeAnnouncement(const QString &letter, int strikes, bool english);
QString repeatAnnouncement(const QString &letter, bool english);

// The end of a game: the result as the status bar shows it, the whole phrase and, when the
// game shows them, the points it earned or cost ("+250", "-300").
QString endAnnouncement(const QString &status, const QString &phrase, const QString &points, bool english);

// The clock's last seconds ("10 seconds left"); empty above ten seconds and at zero, when the
// game's end says the rest.
QString clockAnnouncement(int secondsLeft, bool english);

// A length of time in words: "1 minuto y 30 segundos", "45 seconds".
QString durationReading(int seconds, bool english);

// What a new game is: its topic, its letters and words, the strikes it allows and, against
// the clock, the time it gives (clockSeconds < 0: no clock).
struct GameStart {
    QString topic;
    int letters = 0;
    int words = 0;
    int strikes = 6;
    int clockSeconds = -1;
};
QString startAnnouncement(const GameStart &start, bool english);

// The whole state of a game, read on demand: the board as boardReading says it, the letters
// tried, the strikes left, the score as shown (empty: not said) and the clock (< 0: none).
struct GameReading {
    QString board;
    QStringList tried;
    int strikesLeft = 6;
    QString score;
    int clockSeconds = -1;
};
QString stateReading(const GameReading &game, bool english);

// A text as a synthesizer should get it: separators it would name aloud ("|", "/", "[ ]",
// ":", ";", quotation marks) become commas, "3/12" a count in words, "1:30" stays; the text
// shown keeps them.
// Dashes are pauses too, "%" a word ("50 por ciento"; alone, "porcentaje": "Win %"), and a
// line break a full stop where the line ends without one.
QString spokenText(const QString &text, bool english);

// A count with its noun in agreement: "1 victoria", "3 victorias".
QString spokenCount(int count, const QString &one, const QString &many);

// The game window's name as said: its title's parts in words, the games counter saying what
// it counts ("Quorvix, Modo arcade, 3 partidas jugadas, contra reloj, Turista 2 de 5").
struct TitleInputs;
QString spokenGameTitle(const TitleInputs &in);

// ---- the speech setting (the game's own voice, without a screen reader): one line, "1" on,
// "0" off, in a file of its own beside the view scale's, so the settings file keeps its
// eleven lines ----
inline const QString kSpeechFile = QStringLiteral("QX-Speech.ini");
// Off when the file is missing, unreadable or says anything but 1.
bool readSpeechSetting(const QString &path);
// Through the game's one text writer: false on failure, the old file left whole.
bool writeSpeechSetting(const QString &path, bool on);

}  // namespace qx

/*
 * Turns what the game shows (captions, board cells, strikes, clock, title) into Spanish or English
 * text for a screen reader. The functions keep no game state: each works from its arguments, and
 * small readings feed larger ones. The letter count goes into the board reading and the hit
 * announcement, a duration into the start and state announcements. The general clean-up of shown
 * text, spokenText, runs last over the finished window title, so the title's parts may still carry
 * signs. The last two functions keep the on/off speech setting in a one-line file.
 */
#include "core/spoken.h"

#include "core/game_rules.h"
#include "core/text_file.h"

#include <QRegularExpression>

namespace qx {

// Drops the access-key marks of a caption: "&Save && exit " is said as "Save & exit". A single "&"
// at the very end is dropped too.
QString spokenCaption(const QString &caption)
{
    QString spoken;
    spoken.reserve(caption.size());
    for (int i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&') {
            // "&&" shows one "&"; a single "&" only underlines the next letter.
            if (i + 1 < caption.size() && caption.at(i + 1) == u'&')
                spoken += u'&', ++i;
            // After "&&" the index already stands on the second sign, so the loop's own step moves
            // past the pair.
            continue;
        }
        spoken += caption.at(i);
    }
    // Some captions are padded with blanks for their look; a reader has no use for them.
    return spoken.trimmed();
}

namespace {

// How one shown character is said: a question mark is named, since screen readers leave
// most punctuation unspoken and the hidden-letters design shows every found letter as "?".
QString spokenSlot(const QString &shown, bool english)
{
    // An empty cell is a letter not found yet. It is spoken rather than skipped, so that the
    // listener can count the places of a word.
    if (shown.isEmpty())
        return english ? QStringLiteral("hidden") : QStringLiteral("oculta");
    if (shown == QLatin1String("?"))
        return english ? QStringLiteral("question mark") : QStringLiteral("interrogación");
    return shown;
}

}  // namespace

// Reads the cells in order, then the count: "A", "", " ", "B" with 2 of 3 letters found gives "A,
// hidden, space, B. 2 of 3". The count comes from the caller and is not checked against the cells.
QString boardReading(const QStringList &cells, int found, int letters, bool english)
{
    const QString space = english ? QStringLiteral("space") : QStringLiteral("espacio");
    QStringList words;
    bool breakPending = false;
    for (const QString &slot : cells) {
        if (slot == QLatin1String(" ")) {
            // A blank is only noted here and is said when another cell follows. Blanks before the
            // first letter or after the last one are therefore silent, and several in a row give
            // one "space".
            breakPending = !words.isEmpty();
            continue;
        }
        if (breakPending)
            words << space;
        breakPending = false;
        words << spokenSlot(slot, english);
    }
    if (words.isEmpty())
        return english ? QStringLiteral("no phrase") : QStringLiteral("sin frase");
    const QString reading = words.join(QStringLiteral(", "));
    // A caller that wants the board without the count passes 0 letters.
    if (letters <= 0)
        return reading;
    // A full stop is a pause no synthesizer names, where a semicolon is said aloud.
    return reading + QStringLiteral(". ") + letterCount(found, letters, english);
}

QString letterCount(int found, int letters, bool english)
{
    return (english ? QStringLiteral("%1 of %2") : QStringLiteral("%1 de %2")).arg(found).arg(letters);
}

// Strips full stops and blanks from both ends and keeps those inside: "... You won. " becomes "You
// won". A caption of nothing else becomes empty, which ends both loops.
QString spokenStatus(const QString &caption)
{
    QString status = caption;
    while (status.startsWith(u'.') || status.startsWith(u' '))
        status.remove(0, 1);
    while (status.endsWith(u'.') || status.endsWith(u' '))
        status.chop(1);
    return status;
}

// Empty entries are skipped, so a list of fixed slots can be passed as it is: "X", "", "K" gives
// "wrong letters, X, K", and a list of empty slots gives "wrong letters, none".
QString strikesReading(const QStringList &strikes, bool english)
{
    QStringList letters;
    for (const QString &strike : strikes) {
        if (!strike.isEmpty())
            letters << strike;
    }
    const QString none = english ? QStringLiteral("none") : QStringLiteral("ninguna");
    return (english ? QStringLiteral("wrong letters, ") : QStringLiteral("letras falladas, "))
        + (letters.isEmpty() ? none : letters.join(QStringLiteral(", ")));
}

// The board is a finished reading, appended unchanged. One made by boardReading with a letter
// count would say that count a second time.
QString hitAnnouncement(const QString &letter, int found, int letters, const QString &board, bool english)
{
    const QString hit = letter + QStringLiteral(", ") + letterCount(found, letters, english);
    return board.isEmpty() ? hit : hit + QStringLiteral(". ") + board;
}

// The limit of 6 is part of both texts, so a change to the number of strikes allowed has to be
// made here as well.
QString strikeAnnouncement(const QString &letter, int strikes, bool english)
{
    return (english ? QStringLiteral("No %1. Strike %2 of 6") : QStringLiteral("No hay %1. Error %2 de 6"))
        .arg(letter)
        .arg(strikes);
}

QString repeatAnnouncement(const QString &letter, bool english)
{
    return (english ? QStringLiteral("You tried %1 before") : QStringLiteral("Ya probaste %1")).arg(letter);
}

// Only a blank follows the status, so a closing stop has to come with it. The phrase and the
// points are filled into separate pieces before these are joined, so a "%1" inside the phrase is
// left as it stands.
QString endAnnouncement(const QString &status, const QString &phrase, const QString &points, bool english)
{
    QString said = status + QLatin1Char(' ')
        + (english ? QStringLiteral("The phrase was %1.") : QStringLiteral("La frase era %1.")).arg(phrase);
    if (!points.isEmpty())
        said += QLatin1Char(' ') + (english ? QStringLiteral("%1 points") : QStringLiteral("%1 puntos")).arg(points);
    return said;
}

// Speaks only for the last ten seconds. An empty string means there is nothing to say, as at 11 or
// at 0.
QString clockAnnouncement(int secondsLeft, bool english)
{
    if (secondsLeft < 1 || secondsLeft > 10)
        return {};
    if (secondsLeft == 1)
        return english ? QStringLiteral("1 second left") : QStringLiteral("queda 1 segundo");
    return (english ? QStringLiteral("%1 seconds left") : QStringLiteral("quedan %1 segundos")).arg(secondsLeft);
}

// Expects zero or more seconds, and both callers here check for that first. 90 gives "1 minute and
// 30 seconds".
QString durationReading(int seconds, bool english)
{
    const int minutes = seconds / 60, rest = seconds % 60;
    QStringList parts;
    if (minutes > 0) {
        parts << (minutes == 1 ? (english ? QStringLiteral("1 minute") : QStringLiteral("1 minuto"))
                               : (english ? QStringLiteral("%1 minutes") : QStringLiteral("%1 minutos")).arg(minutes));
    }
    // Zero seconds are left out after whole minutes (120 is "2 minutes") but said when they are
    // all there is, so the result is never empty.
    if (rest > 0 || minutes == 0) {
        parts << (rest == 1 ? (english ? QStringLiteral("1 second") : QStringLiteral("1 segundo"))
                            : (english ? QStringLiteral("%1 seconds") : QStringLiteral("%1 segundos")).arg(rest));
    }
    return parts.join(english ? QStringLiteral(" and ") : QStringLiteral(" y "));
}

// Example: "Topic Zoo. 9 letters in 2 words. 6 strikes allowed. Against the clock, 1 minute and 30
// seconds."
QString startAnnouncement(const GameStart &start, bool english)
{
    QStringList said;
    said << (english ? QStringLiteral("Topic %1") : QStringLiteral("Tema %1")).arg(start.topic);
    const QString letters = start.letters == 1 ? (english ? QStringLiteral("1 letter") : QStringLiteral("1 letra"))
                                               : (english ? QStringLiteral("%1 letters") : QStringLiteral("%1 letras"))
                                                     .arg(start.letters);
    const QString words = start.words == 1 ? (english ? QStringLiteral("1 word") : QStringLiteral("1 palabra"))
                                           : (english ? QStringLiteral("%1 words") : QStringLiteral("%1 palabras"))
                                                 .arg(start.words);
    said << (english ? QStringLiteral("%1 in %2") : QStringLiteral("%1 en %2")).arg(letters, words);
    said << (english ? QStringLiteral("%1 strikes allowed") : QStringLiteral("%1 errores permitidos")).arg(start.strikes);
    // A negative value means a game without a clock; 0 still counts as one.
    if (start.clockSeconds >= 0) {
        said << (english ? QStringLiteral("Against the clock, %1") : QStringLiteral("Contra reloj, %1"))
                    .arg(durationReading(start.clockSeconds, english));
    }
    return said.join(QStringLiteral(". ")) + QLatin1Char('.');
}

// Joins the parts as sentences, the finished board reading first. An empty score or a negative
// clock leaves its sentence out, so no stray stop appears.
QString stateReading(const GameReading &game, bool english)
{
    QStringList said;
    said << game.board;
    const QString tried = game.tried.isEmpty() ? (english ? QStringLiteral("none") : QStringLiteral("ninguna"))
                                               : game.tried.join(QStringLiteral(", "));
    said << (english ? QStringLiteral("Letters tried, %1") : QStringLiteral("Letras probadas, %1")).arg(tried);
    said << (game.strikesLeft == 1
                 ? (english ? QStringLiteral("1 strike left") : QStringLiteral("Queda 1 error"))
                 : (english ? QStringLiteral("%1 strikes left") : QStringLiteral("Quedan %1 errores")).arg(game.strikesLeft));
    if (!game.score.isEmpty())
        said << game.score;
    if (game.clockSeconds >= 0) {
        said << (english ? QStringLiteral("Clock, %1 left") : QStringLiteral("Reloj, quedan %1"))
                    .arg(durationReading(game.clockSeconds, english));
    }
    return said.join(QStringLiteral(". ")) + QLatin1Char('.');
}

// Works in two steps: each sign is replaced according to its neighbours in the original text, then
// the surplus commas and blanks this leaves are tidied. "Score: 3/12 | 50%" ends as "Score, 3 of
// 12, 50 percent".
QString spokenText(const QString &text, bool english)
{
    // Signs a synthesizer names aloud ("bar", "slash", "left bracket", "semicolon") where a
    // sighted reader sees a separator: a comma is the same pause, unspoken.
    static const QString separators = QStringLiteral("|/\\[](){}<>:;_*#~\"\u2014\u2013");
    const auto digit = [&text](qsizetype i) { return i >= 0 && i < text.size() && text.at(i).isDigit(); };
    // Positions outside the text count as blank, so a quotation mark that opens or closes the
    // whole text is recognised.
    const auto blankOrEdge = [&text](qsizetype i) { return i < 0 || i >= text.size() || text.at(i).isSpace(); };
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // This case and the next must come before the separator test: ":" and "/" are also in that
        // list and would turn into commas between digits.
        if (c == u':' && digit(i - 1) && digit(i + 1)) {
            out += c;  // a time of day or a clock, "1:30", which synthesizers read as such
        } else if (c == u'/' && digit(i - 1) && digit(i + 1)) {
            out += english ? QStringLiteral(" of ") : QStringLiteral(" de ");  // a count, "3/12"
        } else if (separators.contains(c)) {
            out += QStringLiteral(", ");
        } else if (c == u'\'' && (blankOrEdge(i - 1) || blankOrEdge(i + 1))) {
            out += u' ';  // a quotation mark; an apostrophe inside a word stays
        } else if (c == u'%') {
            // "50%" is a figure; a "%" alone names what a column holds ("Win %").
            const bool figure = digit(i - 1) || (i >= 2 && text.at(i - 1).isSpace() && digit(i - 2));
            // One blank between digit and sign is allowed, as in "50 %". The doubled blank this
            // produces is merged below.
            out += figure ? (english ? QStringLiteral(" percent") : QStringLiteral(" por ciento"))
                          : (english ? QStringLiteral(" percentage") : QStringLiteral(" porcentaje"));
        } else if (c == u'\n' || c == u'\r') {
            // A line break shown is a pause; a synthesizer reads the lines on as one sentence.
            const QString before = out.trimmed();
            // The stop is added only where the text so far has no punctuation at its end. A
            // carriage return with a line feed, or several empty lines, therefore gives one stop.
            if (!before.isEmpty() && !QStringLiteral(".!?,:;").contains(before.back()))
                out = before + QLatin1Char('.');
            out += u' ';
        } else {
            out += c;
        }
    }
    // One comma for a run of signs and blanks, none at the ends.
    static const QRegularExpression commas(QStringLiteral("\\s*(,\\s*)+"));
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    out.replace(commas, QStringLiteral(", "));
    out.replace(blanks, QStringLiteral(" "));
    out = out.trimmed();
    // Text made only of separators, such as "||", is down to one comma by now and ends up empty.
    while (out.startsWith(u','))
        out = out.mid(1).trimmed();
    while (out.endsWith(u','))
        out = out.chopped(1).trimmed();
    // A closing bracket before a full stop leaves such a comma: "(yes)." has become "yes, ." and
    // ends as "yes."
    static const QRegularExpression commaBeforeStop(QStringLiteral(",\\s*([.!?])"));
    out.replace(commaBeforeStop, QStringLiteral("\\1"));
    return out;
}

// Only 1 takes the singular; 0 takes the plural, as in "0 games played".
QString spokenCount(int count, const QString &one, const QString &many)
{
    return QStringLiteral("%1 %2").arg(count).arg(count == 1 ? one : many);
}

QString spokenGameTitle(const TitleInputs &in)
{
    const bool english = in.english;
    // Keeps the caption's first character and lowers the rest, so "MANUAL" is said as "Manual". An
    // empty caption leaves two commas in a row, which spokenText merges.
    QStringList said{QStringLiteral("Quorvix"), in.modeCaption.left(1) + in.modeCaption.mid(1).toLower()};
    if (!in.classic) {
        // The title's bare "[3]" counts the games of this run.
        if (in.gamesPlayed > 0) {
            said << (english ? spokenCount(in.gamesPlayed, QStringLiteral("game played"), QStringLiteral("games played"))
                             : spokenCount(in.gamesPlayed, QStringLiteral("partida jugada"),
                                           QStringLiteral("partidas jugadas")));
        }
        if (in.hardScore)
            said << (english ? QStringLiteral("hard score") : QStringLiteral("puntuación difícil"));
    }
    if (in.againstClock)
        said << (english ? QStringLiteral("against the clock") : QStringLiteral("contra reloj"));
    // Way 2 is the tour. A position written "3/12" is turned into "3 of 12" by spokenText below.
    if (in.selection == 2 && !in.classic)
        said << in.tourPosition;
    return spokenText(said.join(QStringLiteral(", ")), english);
}

// Speech is on only when the first line is "1", blanks around it aside. A file that cannot be
// read, an empty one or any other text means off.
bool readSpeechSetting(const QString &path)
{
    const std::optional<TextLines> read = readTextLines(path, 1);
    return read && !read->lines.isEmpty() && read->lines.first().trimmed() == QLatin1String("1");
}

// Writes the single line that readSpeechSetting looks for and passes on whether the writing
// succeeded.
bool writeSpeechSetting(const QString &path, bool on)
{
    return writeTextLines(path, {on ? QStringLiteral("1") : QStringLiteral("0")});
}

}  // namespace qx

/*
 * Holds one phrase in play and decides its end, telling observers by signals. start() opens a
 * round judged here, moved by judgeKey(), judgeAnswer() and tick(); startFromView() opens one
 * judged elsewhere, where those give no verdict and followView() copies in what the host's view
 * reveals. Both kinds end through finish(). The per-slot lists share the board's indexes, and
 * found has to match the number of slots marked in slotFound, because a win is told by comparing
 * it with letters.
 */
#include "core/round.h"

#include "core/game_rules.h"
#include "core/text_utils.h"

namespace qx {

Round::Round(QObject *parent)
    : QObject(parent)
{
}

void Round::start(const QString &board, const QString &shown, const QString &phrase)
{
    m.board = board;
    m.folded = board;
    // Folding has to keep one character per slot, since judgeKey() uses positions in this text as
    // slot numbers.
    eFoldAccents(m.folded);
    m.shown = shown;
    m.phrase = phrase;
    m.slotFound = QList<bool>(board.size(), false);
    m.letter = QList<bool>(board.size(), false);
    m.lastRevealed.clear();
    m.strikes.clear();
    m.letters = 0;
    for (int i = 0; i < m.board.size(); ++i) {
        m.letter[i] = isGuessable(m.board.at(i));
        m.letters += m.letter.at(i) ? 1 : 0;
    }
    m.found = m.secondsLeft = 0;
    m.helpUsed = m.answerWritten = m.clock = m.elsewhere = false;
    m.shownKnown = true;
    m.state = Playing;
}

void Round::clear()
{
    start(QString(), QString(), QString());
    // Set after start(), which leaves every round Playing.
    m.state = Idle;
}

bool Round::isLetter(int slot) const
{
    return slot >= 0 && slot < m.letter.size() && m.letter.at(slot);
}

bool Round::isFound(int slot) const
{
    return slot >= 0 && slot < m.slotFound.size() && m.slotFound.at(slot);
}

int Round::words() const
{
    int words = 0;
    bool inWord = false;
    for (int i = 0; i < m.board.size(); ++i) {
        // A hidden letter of a host's view is a blank in the board text, so the letter flag is
        // asked first; otherwise a hidden word would not count.
        const bool blank = !m.letter.at(i) && m.board.at(i) == u' ';
        words += !blank && !inWord ? 1 : 0;
        inWord = !blank;
    }
    return words;
}

void Round::startFromView(const BoardView &view)
{
    // start() resets the counts and the elsewhere flag, so the view's values go in after it.
    start(view.board, view.board, QString());
    m.elsewhere = true;
    m.letters = 0;
    for (int i = 0; i < m.board.size(); ++i) {
        // A view whose mask is short of its board (no reader passes one) hides nothing more.
        const bool hidden = i < view.hidden.size() && view.hidden.at(i) != 0;
        m.letter[i] = hidden || isGuessable(m.board.at(i));
        m.slotFound[i] = m.letter.at(i) && !hidden;
        m.letters += m.letter.at(i) ? 1 : 0;
        m.found += m.slotFound.at(i) ? 1 : 0;
    }
    m.strikes = view.strikes.left(kMaxMistakes);
    m.shownKnown = m.found == m.letters;
    // The cast relies on RoundState and State using the same numbers for Won and Lost.
    if (view.state != RoundState::Playing)
        finish(State(int(view.state)));
}

KeyVerdict Round::followView(const QString &key, const BoardView &view)
{
    m.lastRevealed.clear();
    if (m.state != Playing || !m.elsewhere)
        return KeyVerdict::Over;
    // The shortest of the three sizes, so a short view leaves the remaining slots as they were.
    const int count = int(qMin(m.board.size(), qMin(view.board.size(), view.hidden.size())));
    for (int i = 0; i < count; ++i) {
        if (m.letter.at(i) && !m.slotFound.at(i) && !view.hidden.at(i)) {
            m.slotFound[i] = true;
            // The view is the only source of this character, so the text for the end is filled in
            // along with the board.
            m.board[i] = m.shown[i] = view.board.at(i);
            m.lastRevealed.append(i);
        }
    }
    m.found += int(m.lastRevealed.size());
    // Stays true once set: setShown() may have brought the phrase while slots were still hidden.
    m.shownKnown = m.shownKnown || m.found == m.letters;
    // Repeat stands when the view brings neither a new letter nor a new strike. The strikes are
    // compared before they are replaced below, or none would look new.
    KeyVerdict verdict = KeyVerdict::Repeat;
    if (!m.lastRevealed.isEmpty())
        verdict = KeyVerdict::Found;
    else if (view.strikes.size() > m.strikes.size())
        verdict = KeyVerdict::Strike;
    // The host's strikes are the round's: a view never takes one back.
    if (view.strikes.startsWith(m.strikes))
        m.strikes = view.strikes.left(kMaxMistakes);
    if (!key.isEmpty())
        emit keyJudged(key, verdict);
    if (view.state != RoundState::Playing)
        finish(State(int(view.state)));
    return verdict;
}

KeyVerdict Round::judgeKey(const QString &key, bool help)
{
    m.lastRevealed.clear();
    if (m.state != Playing || m.elsewhere)
        return KeyVerdict::Over;
    // Capitals can be longer than what was typed: "ß" becomes "SS", two characters, and is refused
    // as NotGuessable.
    QString folded = key.toUpper();
    eFoldAccents(folded);
    if (folded.size() != 1 || !isGuessable(folded.at(0)))
        return KeyVerdict::NotGuessable;
    const QChar k = folded.at(0);
    KeyVerdict verdict = KeyVerdict::Repeat;
    if (!m.folded.contains(k)) {
        if (!m.strikes.contains(k)) {
            // Each letter is added once, which lets mistakes() be simply the length of this text.
            m.strikes += k;
            verdict = KeyVerdict::Strike;
        }
    } else {
        // One key opens all its slots: "a" on "CASA" reveals slots 1 and 3 and adds 2 to found.
        for (int i = 0; i < m.folded.size(); ++i) {
            if (m.folded.at(i) == k && isLetter(i) && !m.slotFound.at(i)) {
                m.slotFound[i] = true;
                m.lastRevealed.append(i);
            }
        }
        if (!m.lastRevealed.isEmpty()) {
            verdict = KeyVerdict::Found;
            m.found += int(m.lastRevealed.size());
            m.helpUsed = m.helpUsed || help;
        }
    }
    // Sent before any finish(), so observers hear of the key before the end it causes.
    emit keyJudged(QString(k), verdict);
    if (mistakes() >= kMaxMistakes)
        finish(Lost);
    else if (m.letters > 0 && m.found == m.letters)
        finish(Won);
    return verdict;
}

AnswerVerdict Round::judgeAnswer(const QString &typed)
{
    if (m.state != Playing || m.elsewhere)
        return AnswerVerdict::None;
    const AnswerVerdict verdict = qx::judgeAnswer(typed, m.phrase);
    if (verdict == AnswerVerdict::Right) {
        // Decided before finish(), so an observer of ended() that asks for the points gets the
        // bonus.
        m.answerWritten = earnsAnswerBonus(m.found, m.letters);
        finish(Won);
    } else if (verdict == AnswerVerdict::Wrong) {
        finish(Lost);
    }
    return verdict;
}

HelpChoice Round::helpChoice() const
{
    return chooseHelpLetter(m.phrase, m.board);
}

void Round::startClock(int seconds)
{
    // A negative allowance counts as 0, and such a round is lost at its first tick, not here.
    m.secondsLeft = qMax(0, seconds);
    m.clock = true;
    emit clockChanged(m.secondsLeft);
}

void Round::tick()
{
    if (m.state != Playing || !m.clock)
        return;
    // Across computers the host's clock ends the round; this one only shows the time.
    if (m.elsewhere) {
        if (m.secondsLeft > 0)
            emit clockChanged(--m.secondsLeft);
        return;
    }
    if (m.secondsLeft > 0) {
        --m.secondsLeft;
        emit clockChanged(m.secondsLeft);
    }
    // Declared in the same step that reaches 0:00, so the clock never shows less.
    if (m.secondsLeft == 0)
        finish(Lost);
}

void Round::end(State result)
{
    if (m.state == Playing && (result == Lost || result == Won))
        finish(result);
}

void Round::finish(State result)
{
    // The state changes before the signal, so whoever answers ended() already reads the result.
    m.state = result;
    emit ended(int(result));
}

GameOutcome Round::outcome(bool hardScore) const
{
    GameOutcome o;
    o.victory = m.state == Won;
    o.letters = m.letters;
    // Slots opened by keys, not those a written answer completed. With 3 revealed, 2 mistakes, no
    // help, 41 seconds left and the plain score, a win gives (900 - 60) / 3 + 20 = 300, or 450
    // with the answer bonus.
    o.revealed = m.found;
    o.mistakes = mistakes();
    o.hardScore = hardScore;
    o.helpUsed = m.helpUsed;
    o.secondsLeft = m.secondsLeft;
    o.answerWritten = m.answerWritten;
    return o;
}

Long Round::points(bool hardScore) const
{
    if (m.state != Won && m.state != Lost)
        return 0;
    return gamePoints(outcome(hardScore));
}

}  // namespace qx

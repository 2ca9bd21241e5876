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
    m_board = board;
    m_folded = board;
    eFoldAccents(m_folded);
    m_shown = shown;
    m_phrase = phrase;
    m_slotFound = QList<bool>(board.size(), false);
    m_lastRevealed.clear();
    m_strikes.clear();
    m_letters = 0;
    for (const QChar c : m_board)
        m_letters += isGuessable(c) ? 1 : 0;
    m_found = m_secondsLeft = 0;
    m_helpUsed = m_answerWritten = m_clock = false;
    m_state = Playing;
}

void Round::clear()
{
    start(QString(), QString(), QString());
    m_state = Idle;
}

bool Round::isLetter(int slot) const
{
    return slot >= 0 && slot < m_board.size() && isGuessable(m_board.at(slot));
}

bool Round::isFound(int slot) const
{
    return slot >= 0 && slot < m_slotFound.size() && m_slotFound.at(slot);
}

KeyVerdict Round::judgeKey(const QString &key, bool help)
{
    m_lastRevealed.clear();
    if (m_state != Playing)
        return KeyVerdict::Over;
    QString folded = key.toUpper();
    eFoldAccents(folded);
    if (folded.size() != 1 || !isGuessable(folded.at(0)))
        return KeyVerdict::NotGuessable;
    const QChar k = folded.at(0);
    KeyVerdict verdict = KeyVerdict::Repeat;
    if (!m_folded.contains(k)) {
        if (!m_strikes.contains(k)) {
            m_strikes += k;
            verdict = KeyVerdict::Strike;
        }
    } else {
        for (int i = 0; i < m_folded.size(); ++i) {
            if (m_folded.at(i) == k && isLetter(i) && !m_slotFound.at(i)) {
                m_slotFound[i] = true;
                m_lastRevealed.append(i);
            }
        }
        if (!m_lastRevealed.isEmpty()) {
            verdict = KeyVerdict::Found;
            m_found += int(m_lastRevealed.size());
            m_helpUsed = m_helpUsed || help;
        }
    }
    emit keyJudged(QString(k), verdict);
    if (mistakes() >= kMaxMistakes)
        finish(Lost);
    else if (m_letters > 0 && m_found == m_letters)
        finish(Won);
    return verdict;
}

AnswerVerdict Round::judgeAnswer(const QString &typed)
{
    if (m_state != Playing)
        return AnswerVerdict::None;
    const AnswerVerdict verdict = qx::judgeAnswer(typed, m_phrase);
    if (verdict == AnswerVerdict::Right) {
        m_answerWritten = earnsAnswerBonus(m_found, m_letters);
        finish(Won);
    } else if (verdict == AnswerVerdict::Wrong) {
        finish(Lost);
    }
    return verdict;
}

HelpChoice Round::helpChoice() const
{
    return chooseHelpLetter(m_phrase, m_board);
}

void Round::startClock(int seconds)
{
    m_secondsLeft = qMax(0, seconds);
    m_clock = true;
    emit clockChanged(m_secondsLeft);
}

void Round::tick()
{
    if (m_state != Playing || !m_clock)
        return;
    if (m_secondsLeft > 0) {
        --m_secondsLeft;
        emit clockChanged(m_secondsLeft);
    }
    // Declared in the same step that reaches 0:00, so the clock never shows less.
    if (m_secondsLeft == 0)
        finish(Lost);
}

void Round::end(State result)
{
    if (m_state == Playing && (result == Lost || result == Won))
        finish(result);
}

void Round::finish(State result)
{
    m_state = result;
    emit ended(int(result));
}

GameOutcome Round::outcome(bool hardScore) const
{
    GameOutcome o;
    o.victory = m_state == Won;
    o.letters = m_letters;
    o.revealed = m_found;
    o.mistakes = mistakes();
    o.hardScore = hardScore;
    o.helpUsed = m_helpUsed;
    o.secondsLeft = m_secondsLeft;
    o.answerWritten = m_answerWritten;
    return o;
}

Long Round::points(bool hardScore) const
{
    if (m_state != Won && m_state != Lost)
        return 0;
    return gamePoints(outcome(hardScore));
}

}  // namespace qx

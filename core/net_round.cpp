/*
 * Keeps one player's progress through a round's phrase. prepareRoundPhrase makes the RoundPhrase
 * from which each PlayerRound is built; guess, answer and stop then move the round from Playing to
 * Won or Lost, after which they change nothing more. view gives the board with its hidden slots
 * blanked, ready for a message.
 */
#include "core/net_round.h"

#include "core/answer_rules.h"
#include "core/game_rules.h"
#include "core/text_utils.h"

namespace qx {

RoundPhrase prepareRoundPhrase(const QString &phrase, const QString &topic, bool *cut)
{
    bool wasCut = false;
    RoundPhrase r;
    r.board = fitToBoard(boardLayout(phrase, &wasCut));
    // Made from the whole phrase, not from the board, so a written answer is judged against the
    // full text even when the board was cut.
    r.compare = phrase;
    eFoldAccents(r.compare);
    r.topic = topic.left(kMaxTopicName);
    if (cut)
        *cut = wasCut;
    return r;
}

PlayerRound::PlayerRound(const RoundPhrase &phrase)
    : m_board(phrase.board), m_folded(phrase.board), m_compare(phrase.compare),
      m_hidden(phrase.board.size(), 0)
{
    // Folding has to keep one character per slot, because guess uses the same index in m_folded
    // and m_hidden.
    eFoldAccents(m_folded);
    // A blank or a mark no key can find is shown from the start, as on the game screen.
    for (qsizetype i = 0; i < m_board.size(); ++i)
        m_hidden[i] = isGuessable(m_board.at(i)) ? 1 : 0;
    if (letters() == 0)
        m_state = RoundState::Won;
}

GuessOutcome PlayerRound::guess(const QString &key)
{
    if (m_state != RoundState::Playing || key.size() != 1)
        return GuessOutcome::Ignored;
    QString folded = key.toUpper();
    eFoldAccents(folded);
    const QChar k = folded.at(0);
    if (!isGuessable(k))
        return GuessOutcome::Ignored;
    // A wrong key costs a strike the first time only; the sixth different one loses the round. On
    // a board CASA, A opens slots 1 and 3 and gives Found, and a second A gives Repeat.
    if (!m_folded.contains(k)) {
        if (m_strikes.contains(k))
            return GuessOutcome::Repeat;
        m_strikes += k;
        m_mistakes = int(m_strikes.size());
        if (m_mistakes >= kMaxStrikes)
            m_state = RoundState::Lost;
        return GuessOutcome::Strike;
    }
    bool newly = false;
    for (qsizetype i = 0; i < m_folded.size(); ++i) {
        if (m_folded.at(i) == k && m_hidden.at(i)) {
            m_hidden[i] = 0;
            newly = true;
        }
    }
    if (!m_hidden.contains(char(1)))
        m_state = RoundState::Won;
    return newly ? GuessOutcome::Found : GuessOutcome::Repeat;
}

AnswerVerdict PlayerRound::answer(const QString &typed)
{
    if (m_state != RoundState::Playing)
        return AnswerVerdict::None;
    const AnswerVerdict verdict = judgeAnswer(typed, m_compare);
    if (verdict == AnswerVerdict::Right) {
        m_state = RoundState::Won;
        m_hidden.fill(0);
    } else if (verdict == AnswerVerdict::Wrong) {
        // The slots not yet found stay hidden on a loss, so view still blanks them. Any other
        // verdict leaves the round in play.
        m_state = RoundState::Lost;
    }
    return verdict;
}

void PlayerRound::stop()
{
    if (m_state == RoundState::Playing)
        m_state = RoundState::Lost;
}

BoardView PlayerRound::view() const
{
    BoardView v;
    v.board = m_board;
    for (qsizetype i = 0; i < m_hidden.size(); ++i) {
        // validView refuses a hidden slot that holds anything but a blank.
        if (m_hidden.at(i))
            v.board[i] = u' ';
    }
    v.hidden = m_hidden;
    v.strikes = m_strikes;
    v.mistakes = m_mistakes;
    v.state = m_state;
    return v;
}

int PlayerRound::letters() const
{
    int n = 0;
    for (const QChar c : m_board)
        n += isGuessable(c) ? 1 : 0;
    return n;
}

int PlayerRound::lettersFound() const
{
    // The constructor hides exactly the slots letters() counts, so the result runs from 0 to
    // letters().
    return letters() - int(m_hidden.count(char(1)));
}

}  // namespace qx

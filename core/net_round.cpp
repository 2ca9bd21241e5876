/*
 * Prepares a typed phrase for the board and plays it for one player through a Round, whose
 * verdicts and states it translates into the network's. Guesses, answers and stop() act on that
 * Round alone, and view() builds a picture of it with the letters still to find blanked. Each
 * PlayerRound owns its Round, so a copy goes its own way afterwards.
 */
#include "core/net_round.h"

#include "core/game_rules.h"
#include "core/text_utils.h"

namespace qx {

RoundPhrase prepareRoundPhrase(const QString &phrase, const QString &topic, bool *cut)
{
    bool wasCut = false;
    RoundPhrase r;
    r.board = fitToBoard(boardLayout(phrase, &wasCut));
    // Taken from the phrase and not from the board, so a board that was cut leaves this text
    // whole.
    r.compare = phrase;
    eFoldAccents(r.compare);
    r.topic = topic.left(kMaxTopicName);
    if (cut)
        *cut = wasCut;
    return r;
}

PlayerRound::PlayerRound() : m_round(std::make_unique<Round>()) {}

PlayerRound::PlayerRound(const RoundPhrase &phrase) : m_round(std::make_unique<Round>())
{
    m_round->start(phrase.board, phrase.board, phrase.compare);
    // Nothing to find: nothing a key could do would end it otherwise.
    if (m_round->letters() == 0)
        m_round->end(Round::Won);
}

PlayerRound::PlayerRound(const PlayerRound &other) : m_round(std::make_unique<Round>())
{
    m_round->copyFrom(*other.m_round);
}

PlayerRound &PlayerRound::operator=(const PlayerRound &other)
{
    // Only the data is replaced: the Round object stays, so a reference taken from round() remains
    // valid.
    m_round->copyFrom(*other.m_round);
    return *this;
}

PlayerRound::~PlayerRound() = default;

GuessOutcome PlayerRound::guess(const QString &key)
{
    switch (m_round->judgeKey(key)) {
    case KeyVerdict::Found:
        return GuessOutcome::Found;
    case KeyVerdict::Strike:
        return GuessOutcome::Strike;
    case KeyVerdict::Repeat:
        return GuessOutcome::Repeat;
    case KeyVerdict::NotGuessable:
    case KeyVerdict::Over:
        break;
    }
    return GuessOutcome::Ignored;
}

AnswerVerdict PlayerRound::answer(const QString &typed)
{
    return m_round->judgeAnswer(typed);
}

void PlayerRound::stop()
{
    m_round->end(Round::Lost);
}

RoundState PlayerRound::state() const
{
    switch (m_round->state()) {
    case Round::Won:
        return RoundState::Won;
    case Round::Lost:
        return RoundState::Lost;
    case Round::Idle:
    case Round::Playing:
        break;
    }
    return RoundState::Playing;
}

BoardView PlayerRound::view() const
{
    const Round &r = *m_round;
    BoardView v;
    v.board = r.board();
    v.hidden = QByteArray(r.slotCount(), 0);
    // A round won shows its whole board; a round lost keeps its hidden letters until the
    // round ends for everybody (the phrase then comes with the round's end).
    for (int i = 0; i < r.slotCount(); ++i) {
        if (r.isLetter(i) && !r.isFound(i) && r.state() != Round::Won) {
            v.hidden[i] = 1;
            // The mask tells this blank from a real one: "AB C" with only A found becomes A and
            // three blanks, with hidden 0, 1, 0, 1.
            v.board[i] = u' ';
        }
    }
    v.strikes = r.strikes();
    v.mistakes = r.mistakes();
    v.state = state();
    return v;
}

int PlayerRound::letters() const
{
    return m_round->letters();
}

int PlayerRound::lettersFound() const
{
    // A right written answer wins without marking slots as found: with 3 of 10 letters revealed,
    // the win counts as 10.
    return m_round->state() == Round::Won ? m_round->letters() : m_round->found();
}

}  // namespace qx

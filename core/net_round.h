#pragma once

#include "core/answer_rules.h"
#include "core/net_message.h"
#include "core/round.h"

#include <QString>
#include <memory>

// The host's judge of a round across computers, as pure code: the phrase is laid out and
// folded as the classic entry prepares it, and each player's guesses are judged with the
// game's own round model (core/round.h). Only
// the host holds a RoundPhrase; players get the BoardView, which never holds a hidden letter.

namespace qx {

struct RoundPhrase {
    QString board;    // laid out on the slots, as typed (accents kept): what the end reveals
    QString compare;  // the phrase folded, for a written answer
    QString topic;
};

// The typed phrase and topic prepared as the classic entry does; *cut tells that the board
// had to cut it (the host shows the same message as the classic entry).
RoundPhrase prepareRoundPhrase(const QString &phrase, const QString &topic, bool *cut = nullptr);

enum class GuessOutcome { Found, Strike, Repeat, Ignored };

// One player's round at the host: the round model (core/round.h) judges, as it does on the
// game screen; this gives its verdicts the network's names and its board the network's shape.
// A round with no letter to find is won from the start.
class PlayerRound {
public:
    PlayerRound();
    explicit PlayerRound(const RoundPhrase &phrase);
    PlayerRound(const PlayerRound &other);
    PlayerRound &operator=(const PlayerRound &other);
    ~PlayerRound();
    GuessOutcome guess(const QString &key);
    AnswerVerdict answer(const QString &typed);
    // The clock ran out (or the host ended the round): a round still playing is lost.
    void stop();
    BoardView view() const;
    RoundState state() const;
    int lettersFound() const;
    int letters() const;
    const Round &round() const { return *m_round; }

private:
    std::unique_ptr<Round> m_round;
};

// Where a game screen sends its keys and its written answer when another computer holds the
// phrase (the host judges; the board comes back as a BoardView).
class RemoteJudge {
public:
    virtual ~RemoteJudge() = default;
    virtual void sendGuess(const QString &key) = 0;
    virtual void sendAnswer(const QString &typed) = 0;
};

}  // namespace qx

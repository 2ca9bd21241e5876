#pragma once

#include "core/answer_rules.h"
#include "core/net_message.h"

#include <QString>

// The host's judge of a round across computers, as pure code: the phrase is laid out and
// folded as the classic entry prepares it, and each player's guesses are judged with the
// game's own rules (boardLayout, fitToBoard, isGuessable, eFoldAccents, judgeAnswer). Only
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

// One player's round. A key is judged as the game screen judges it: folded, a letter found
// reveals every slot that folds to it, a new wrong key is a strike (the sixth ends the round),
// a key tried before costs nothing. The whole answer wins or is instant death.
class PlayerRound {
public:
    PlayerRound() = default;
    explicit PlayerRound(const RoundPhrase &phrase);
    GuessOutcome guess(const QString &key);
    AnswerVerdict answer(const QString &typed);
    // The clock ran out (or the host ended the round): a round still playing is lost.
    void stop();
    BoardView view() const;
    RoundState state() const { return m_state; }
    int lettersFound() const;
    int letters() const;

private:
    QString m_board, m_folded, m_compare;
    QByteArray m_hidden;
    QString m_strikes;
    int m_mistakes = 0;
    RoundState m_state = RoundState::Playing;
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

// A round across computers on the usual game screen: the board is laid out from the host's
// view, with a stand-in letter in each hidden slot (the phrase is not here until the round
// ends), and every later view the host sends is shown as the player's own key would have
// shown it: found letters, strikes, victory or death, and at the end the phrase.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "game/announce.h"
#include "game/clock.h"

#include <utility>

namespace qx {

namespace {
// Any key's letter: layOut gives a guessable slot an underline and keeps it hidden.
constexpr char16_t kStandIn = u'X';

QString standInBoard(const BoardView &view)
{
    QString board = view.board;
    for (qsizetype i = 0; i < view.hidden.size() && i < board.size(); ++i) {
        if (view.hidden.at(i))
            board[i] = QChar(kStandIn);
    }
    return board;
}
}  // namespace

void FrmGame::playRemoteRound(const QString &topic, const BoardView &view, int seconds)
{
    SharedState &s = state();
    eResetGame();
    s.gClassicMode = true;
    s.gTopicName = topic;
    s.gPhrase = standInBoard(view);
    s.gPhraseBoard = s.gPhrase;
    s.gPhraseCopy = s.gPhrase;
    ePlayNewGame();
    // The host's clock, not the player's own setting: the host ends the round at 0:00 too.
    tmrTime.stop();
    lblTime->hide();
    if (seconds > 0) {
        m_round.startClock(seconds);
        lblTime->show();
        tmrTime.start();
    }
    showRemoteBoard(view);
}

void FrmGame::showRemoteBoard(const BoardView &view)
{
    SharedState &s = state();
    if (s.gState != 1)
        return;
    // What an end before the round's end reveals: the letters found, blanks for the rest.
    s.gPhraseCopy = view.board.leftJustified(s.gPhraseBoard.size(), u' ', true);
    bool newly = false;
    int shown = 0;
    const int length = qMin<int>(qMin(s.gPhraseBoard.size(), view.board.size()), kSlots);
    for (int k = 1; k <= length; ++k) {
        Label *slot = lblLetter[k];
        const bool guessable = !lnLetter[k]->isHidden();
        if (guessable && !view.hidden.at(k - 1) && slot->isHidden()) {
            slot->setCaption(view.board.mid(k - 1, 1));
            slot->show();
            newly = true;
        }
        if (guessable && !slot->isHidden())
            ++shown;
    }
    s.gRevealedCount = Integer(shown);
    lblCont->setCaption(QStringLiteral("%1/%2").arg(shown).arg(s.gPhraseBoard.size() - fSpaceCount));
    updateBoardName(*this);
    int strikes = 0;
    while (strikes < 6 && !lblStrike[strikes]->caption().isEmpty())
        ++strikes;
    const bool struck = view.strikes.size() > strikes;
    for (int i = strikes; i < view.strikes.size() && s.gState == 1; ++i) {
        ePutNewColor(s.gColorRed);
        ePutStrikes(view.strikes.mid(i, 1));  // the sixth ends the game itself
    }
    // Found, a strike or a key tried before: the colour, the sound and the words a key of
    // the player's own board would give.
    const QString key = std::exchange(m_remoteKey, QString());
    if (newly) {
        ePutNewColor(s.gColorGreen);
        if (!key.isEmpty() && view.state == RoundState::Playing) {
            announceReveal(*this, key);
            fSoundNo = 6;
            if (s.gSoundOn)
                enable(tmrSound);
        }
    } else if (!struck && !key.isEmpty()) {
        ePutNewColor(s.gColorYellow);
        announceRepeat(*this, key);
    }
    if (s.gState == 1 && view.state != RoundState::Playing) {
        s.gState = view.state == RoundState::Won ? 3 : 2;
        eFinalStep();
    }
}

void FrmGame::endRemoteRound(const QString &phrase, const BoardView &view)
{
    SharedState &s = state();
    showRemoteBoard(view);
    // The host ended the round (its clock, or by hand) while this player was still playing.
    if (s.gState == 1) {
        s.gState = 2;
        eFinalStep();
    }
    s.gPhraseCopy = fitToBoard(phrase).leftJustified(s.gPhraseBoard.size(), u' ', true);
    ePutMagicWord();
}

}  // namespace qx

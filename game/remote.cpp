// A round across computers on the usual game screen. The host holds the phrase and judges;
// this screen's round follows the host's views (it never judges a key, an answer or the
// clock) and is drawn by the same routines as a round played here: a found letter, a strike
// or a key tried before look, sound and are announced as they would be on a board of one's own.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "game/announce.h"

namespace qx {

void FrmGame::playRemoteRound(const QString &topic, const BoardView &view, int seconds)
{
    SharedState &s = state();
    recordRevealedPhrase();  // the round before, whose phrase never came
    eResetGame();
    s.gClassicMode = true;
    s.gTopicName = topic;
    m_round.startFromView(view);
    // The board as far as the host shows it: a hidden letter is a blank here, and the round
    // knows it for a letter.
    s.gPhrase = s.gPhraseBoard = s.gPhraseCopy = m_round.board();
    ePlayNewGame();
    // The host's clock, not the player's own setting: the host ends the round at 0:00.
    tmrTime.stop();
    lblTime->hide();
    m_round.startClock(seconds);
    if (seconds > 0) {
        lblTime->show();
        tmrTime.start();
    }
    // A player who joins late finds letters found and strikes made.
    for (int slot = 0; slot < m_round.slotCount() && slot < kSlots; ++slot) {
        if (m_round.isLetter(slot) && m_round.isFound(slot)) {
            lblLetter[slot + 1]->setCaption(m_round.shown().mid(slot, 1));
            lblLetter[slot + 1]->show();
        }
    }
    showCounter();
    for (const QChar strike : m_round.strikes()) {
        if (s.gState == 1)
            ePutStrikes(QString(strike));  // a sixth would end the game itself
    }
    endFollowedRound();
}

void FrmGame::showRemoteBoard(const BoardView &view, const QString &key)
{
    SharedState &s = state();
    if (s.gState != 1)
        return;
    const KeyVerdict verdict = m_round.followView(key, view);
    // What an end before the round's end reveals: the letters found, blanks for the rest.
    s.gPhraseBoard = s.gPhraseCopy = m_round.board();
    // A board that ended the round (a written answer) is drawn by the end alone.
    if (verdict != KeyVerdict::Repeat || (!key.isEmpty() && m_round.state() == Round::Playing))
        drawVerdict(key, verdict);
    endFollowedRound();
}

void FrmGame::endFollowedRound()
{
    SharedState &s = state();
    if (s.gState == 1 && (m_round.state() == Round::Won || m_round.state() == Round::Lost)) {
        s.gState = Integer(m_round.state());
        eFinalStep();
    }
}

void FrmGame::endRemoteRound(const QString &phrase, const BoardView &view)
{
    SharedState &s = state();
    const QString shown = fitToBoard(phrase).leftJustified(s.gPhraseBoard.size(), u' ', true);
    const bool endUnsaid = s.gState != 1 && !m_round.phraseKnown();
    m_round.followView(QString(), view);
    m_round.setShown(shown);
    s.gPhraseCopy = shown;
    if (s.gState == 1) {
        // The host ended the round (its clock, or by hand) while this player was still playing.
        m_round.end(Round::Lost);
        endFollowedRound();
    }
    ePutMagicWord();
    recordRevealedPhrase();
    if (endUnsaid)
        announceEnd(*this);
}

void FrmGame::loseRemoteRound()
{
    SharedState &s = state();
    // A round lost here whose phrase the host never revealed: recorded with what was found.
    recordRevealedPhrase();
    if (s.gState != 1 || !m_round.judgedElsewhere())
        return;
    // Neither won nor lost: the round is left where the host left it.
    recordAbandonedGame();
    m_round.clear();
    s.gState = 0;
    tmrTime.stop();
    lblTime->hide();
    mWrite->setEnabled(false);
    ePutNewColor(s.gColorRed);
    lblStatus->setCaption(s.eLang(QStringLiteral("CONEXIÓN PERDIDA"), QStringLiteral("CONNECTION LOST")));
    announceStatus(*this);
}

}  // namespace qx

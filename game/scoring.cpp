// Scoring: the points of an ended game, the points label rising to the top bar, the score
// counting to its new value and the pulse of a low score.

#include "game/scoring.h"

#include "game/announce.h"
#include "game/frm_game.h"


namespace qx {


CountStep countStep(Number score, Number target, int gameState)
{
    if (gameState != 2 && gameState != 3)
        return {score, false};
    if (score == target)
        return {score, true};
    if (gameState == 3 && score < target)
        return {score + (score + 50 <= target ? 10 : 1), false};
    if (gameState == 2 && score > target)
        return {score - (score - 50 >= target ? 10 : 1), false};
    return {score, false};
}

QString scoreText(Number score, bool english)
{
    if (score <= 0)
        return english ? QStringLiteral("ZERO SCORE/ 0") : QStringLiteral("SIN PUNTOS/ 0");
    return (english ? QStringLiteral("SCORE/ ") : QStringLiteral("PUNTOS/ ")) + QString::number(score, 'f', 0);
}

QString infiniteScoreText(bool english)
{
    return english ? QStringLiteral("INFINITE SCORE") : QStringLiteral("PUNTOS INFINITOS");
}

PulseStep pulseStep(Number score, Long ink, bool bloodUp, Long buttonColour, Long redColour)
{
    constexpr Long step = rgb(5, 25, 25);
    if (score > 500)
        return {buttonColour, bloodUp, 100, true};
    // The colours are compared and stepped as packed numbers, so blue weighs most: the walk
    // turns when the packed value passes the end colour, not when each component does.
    if (!bloodUp) {
        if (ink >= buttonColour)
            return {ink, true, 300, false};
        return {ink + step, false, 100, false};
    }
    if (ink <= redColour)
        return {ink, false, 300, false};
    return {ink - step, true, 100, false};
}

// ---- the screen ----

void FrmGame::eScoreUpDown()
{
    SharedState &s = state();
    GameOutcome game;
    game.victory = s.gState == 3;
    game.letters = s.gPhraseBoard.size() - fSpaceCount;
    game.revealed = s.gRevealedCount;
    game.mistakes = s.gMistakes;
    game.hardScore = s.gHardScore;
    game.helpUsed = s.gHelpUsed;
    game.hintShown = gameHint().shown;
    game.secondsLeft = fClockMin * 60 + fClockSec;
    game.answerWritten = s.gAnswerWritten;
    s.gPoints = gamePoints(game);

    if (s.gState == 2) {
        lblPoints->setInk(s.gColorRed - rgb(50, 0, 0));
        lblPoints->setCaption(QString::number(Long(s.gPoints)));
    } else {
        lblPoints->setInk(s.gColorGreen - rgb(0, 50, 0));
        if (s.gAnswerWritten) {
            lblBonus->setInk(lblPoints->ink());
            lblBonus->setTop(660);
            lblBonus->show();
        }
        lblPoints->setCaption(QStringLiteral("+") + QString::number(Long(s.gPoints)));
    }
    lblPoints->setTop(660);
    lblPoints->show();
    if (s.gClassicMode) {
        lblBonus->hide();
        lblPoints->hide();
    }
    s.gScoreTarget = qMax<Number>(0, s.gScore + s.gPoints);
    // With sounds on the end-of-game sound makes the pause before the rise; without, this.
    if (!s.gSoundOn)
        tmrUp.setInterval(500);
    tmrUp.start();
}

void FrmGame::tmrUp_Timer()
{
    // The rise and the sound timer are both due 20 ms after the end; the end-of-game sound
    // must come first, so a rise step never runs while that sound is still to be played.
    if (tmrSound.isActive())
        return;
    tmrUp.setInterval(30);
    if (lblPoints->top() <= 180) {
        lblBonus->hide();
        lblPoints->hide();
        tmrUp.stop();
        tmrScore.start();
        return;
    }
    lblPoints->setTop(lblPoints->top() - 30);
    lblBonus->setTop(lblPoints->top());
    tmrUp.setInterval(tmrUp.interval() - 4);
}

void FrmGame::tmrScore_Timer()
{
    SharedState &s = state();
    const CountStep step = countStep(s.gScore, s.gScoreTarget, s.gState);
    s.gScore = step.score;
    if (step.finished)
        tmrScore.stop();
    QString text = (s.gEnglish ? QStringLiteral("SCORE/ ") : QStringLiteral("PUNTOS/ ")) + QString::number(s.gScore, 'f', 0);
    if (s.gClassicMode || s.gInfiniteScore) {
        text = infiniteScoreText(s.gEnglish);
        s.gScore = 1000;
        tmrScore.stop();
    }
    if (s.gScore > 0) {
        lblScore->setCaption(text);
        if (s.gScore <= 500)
            enable(tmrBlood);
    } else {
        lblScore->setCaption(scoreText(0, s.gEnglish));
    }
    if (!tmrScore.isActive())
        announceScore(*this);
}

void FrmGame::tmrBlood_Timer()
{
    const SharedState &s = state();
    const PulseStep step = pulseStep(s.gScore, lblScore->ink(), fBloodUp, s.gColorButton, s.gColorRed);
    lblScore->setInk(step.ink);
    if (step.stop) {
        tmrBlood.stop();
        return;
    }
    fBloodUp = step.bloodUp;
    tmrBlood.setInterval(step.interval);
}

}  // namespace qx

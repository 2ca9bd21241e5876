// Writing the whole answer: the player stakes the game on typing the phrase; right wins at
// once (with a bonus when most letters were still hidden), wrong is instant death.

#include "game/answer.h"

#include "core/new_topic.h"
#include "core/platform.h"
#include "game/frm_game.h"

namespace qx {

void FrmGame::eEnterWord()
{
    SharedState &s = state();
    if (s.gState != 1)
        return;
    QString typed;
    const QString prompt = s.eLang(
        QString::fromUtf8("Introduce la respuesta.\r\nTen cuidado, si te equivocas es muerte rápida."),
        QStringLiteral("Enter the answer.\r\nBe careful, wrong is quick death."));
    if (!platform().inputBox(prompt, QString(), &typed))
        typed.clear();
    // The clock keeps running behind the box and may have ended the game meanwhile; judging
    // the answer then would end it a second time and score it twice.
    if (s.gState != 1)
        return;
    if (m_remote)
        return m_remote->sendAnswer(typed);
    const AnswerVerdict verdict = m_round.judgeAnswer(typed);
    if (verdict == AnswerVerdict::None)
        return;
    s.gState = Integer(m_round.state());
    if (m_round.answerWritten())
        s.gAnswerWritten = true;
    eFinalStep();
}

void FrmGame::mWrite_Click()
{
    eEnterWord();
}

}  // namespace qx

// Writing the whole answer: the player stakes the game on typing the phrase; right wins at
// once (with a bonus when most letters were still hidden), wrong is instant death.

#include "game/answer.h"

#include "core/new_topic.h"
#include "core/platform.h"
#include "game/frm_game.h"

namespace qx {

QString foldAnswer(const QString &typed)
{
    // Only the acute vowels: the board's phrase folds more (Ü, grave accents), so an answer
    // typed with those is wrong, as it always has been.
    QString folded = typed.toUpper();
    static constexpr char16_t accented[] = u"ÁÉÍÓÚ";
    static constexpr char16_t plain[] = u"AEIOU";
    for (int i = 0; i < 5; ++i)
        folded.replace(QChar(accented[i]), QChar(plain[i]));
    return folded;
}

AnswerVerdict judgeAnswer(const QString &typed, const QString &phrase)
{
    // Only blanks make an answer blank: a tab or a line break pasted alone is an answer, and
    // a wrong one.
    if (trimBlanks(typed).isEmpty())
        return AnswerVerdict::None;
    // The untrimmed answer is compared: a blank before or after the phrase makes it wrong.
    return foldAnswer(typed) == phrase ? AnswerVerdict::Right : AnswerVerdict::Wrong;
}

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
    const AnswerVerdict verdict = judgeAnswer(typed, s.gPhrase);
    if (verdict == AnswerVerdict::None)
        return;
    if (verdict == AnswerVerdict::Right) {
        s.gState = 3;
        if (earnsAnswerBonus(s.gRevealedCount, s.gPhraseBoard.size() - fSpaceCount))
            s.gAnswerWritten = true;
    } else {
        s.gState = 2;
    }
    eFinalStep();
}

void FrmGame::mWrite_Click()
{
    eEnterWord();
}

}  // namespace qx

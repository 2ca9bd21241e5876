#include "core/board_plan.h"

#include "core/game_rules.h"
#include "core/text_utils.h"

namespace qx {

BoardPlan planBoardText(const QString &boardText, const QByteArray &toFind)
{
    BoardPlan plan;
    // A text beyond the last slot would have characters with no slot to show them, and the
    // counter and the victory would count letters the player cannot find.
    plan.text = fitToBoard(boardText);
    plan.overflow = plan.text.size() != boardText.size();
    plan.cells.reserve(plan.text.size());
    int rightmostLeft = 0;
    for (int k = 1; k <= plan.text.size(); ++k) {
        const QChar ch = plan.text.at(k - 1);
        BoardSlot slot{ch, SlotKind::Blank};
        const bool hiddenLetter = k <= toFind.size() && toFind.at(k - 1) != 0;
        if (ch != u' ' || hiddenLetter) {
            // Every slot with no letter to find stays out of the count, so that the counter,
            // the victory and the points count letters only.
            slot.kind = hiddenLetter || isGuessable(ch) ? SlotKind::Letter : SlotKind::Given;
            if (slot.kind == SlotKind::Letter)
                ++plan.letterCount;
            plan.lastShownSlot = k;
            plan.frameBottom = slotTop(k) + kSlotSize;
            if (slotLeft(k) > rightmostLeft) {
                rightmostLeft = slotLeft(k);
                plan.frameWidth = rightmostLeft + kSlotSize;
            }
        }
        plan.cells.append(slot);
    }
    return plan;
}

BoardPlan planPhrase(const QString &phrase)
{
    bool cut = false;
    BoardPlan plan = planBoardText(boardLayout(phrase, &cut));
    plan.cut = cut;
    return plan;
}

PhraseWarning phraseWarning(const BoardPlan &plan)
{
    if (plan.letterCount == 0)
        return PhraseWarning::NoLetter;
    if (plan.cut)
        return PhraseWarning::Cut;
    if (plan.overflow)
        return PhraseWarning::Overflow;
    return PhraseWarning::None;
}

QString phraseWarningText(PhraseWarning warning, bool english)
{
    switch (warning) {
    case PhraseWarning::None:
        break;
    case PhraseWarning::NoLetter:
        return english ? QStringLiteral("NO LETTER TO GUESS: IT CANNOT BE PLAYED")
                       : QStringLiteral("NO HAY LETRAS QUE ADIVINAR: NO SE PUEDE JUGAR");
    case PhraseWarning::Cut:
        return english ? QStringLiteral("IT NEEDS A FOURTH ROW: ITS END IS CUT")
                       : QString::fromUtf8("NECESITA UNA CUARTA FILA: SU FINAL SE CORTA");
    case PhraseWarning::Overflow:
        return english ? QStringLiteral("LONGER THAN THE BOARD: ITS END IS CUT")
                       : QString::fromUtf8("MÁS LARGA QUE EL TABLERO: SU FINAL SE CORTA");
    }
    return {};
}

}  // namespace qx

// The help letter: with the first-letter option on, a game starts with one letter given away,
// the first in reading order that occurs only once, at the price of a share of the points.

#include "game/help_letter.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/text_utils.h"
#include "game/frm_game.h"

namespace qx {

HelpChoice chooseHelpLetter(const QString &phrase, const QString &board)
{
    if (phrase.size() < 3)
        return {QString(), HelpChoice::TooShort};
    // Folded, so that an A and an Á are one letter repeated, while Ñ stays apart from N.
    // A mark shown from the start (a hyphen) is no letter to give away.
    QString letters;
    for (QChar c : board)
        if (isGuessable(c))
            letters += c;
    eFoldAccents(letters);
    // Marks can leave a phrase of three characters with a single letter to find; giving it
    // away would win the game before it began.
    if (letters.size() == 1)
        return {QString(), HelpChoice::TooShort};
    for (QChar c : letters) {
        if (letters.count(c) == 1)
            return {QString(c), HelpChoice::None};
    }
    return {QString(), HelpChoice::AllRepeat};
}

void FrmGame::eHelpLetter()
{
    SharedState &s = state();
    const HelpChoice help = chooseHelpLetter(s.gPhrase, s.gPhraseBoard);
    if (help.refusal == HelpChoice::TooShort) {
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("La frase es muy corta para ayudarte."),
                                      QStringLiteral("The phrase is too short to help you.")));
        return;
    }
    if (help.refusal == HelpChoice::AllRepeat) {
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("No hay letras sin repetir para ayudarte."),
                                      QStringLiteral("No unrepeating letters to help you.")));
        return;
    }
    // eEnterKey then shows the real character, also under hidden letters, with no flash and no
    // letter sound; the player's next guess clears the flag.
    fHelpCall = true;
    eEnterKey(help.letter);
    s.gHelpUsed = true;
}

}  // namespace qx

// The help letter: with the first-letter option on, a game starts with one letter given away,
// the first in reading order that occurs only once, at the price of a share of the points.

#include "game/help_letter.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/text_utils.h"
#include "game/frm_game.h"

namespace qx {


void FrmGame::eHelpLetter()
{
    SharedState &s = state();
    const HelpChoice help = m_round.helpChoice();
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

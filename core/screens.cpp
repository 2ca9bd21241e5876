/*
 * Restarts the game and puts a screen into English, acting only through the ScreenHost and
 * CaptionTarget interfaces.
 */
#include "core/screens.h"

#include "core/shared_state.h"

namespace qx {

void eRebootGame(ScreenHost &host, ScreenId caller)
{
    if (host.isOpen(ScreenId::Start))
        host.closeScreen(ScreenId::Start);
    host.showScreen(ScreenId::Start);
    // Start as caller was already replaced above; closing it here would close the new one.
    if (caller != ScreenId::Start)
        host.closeScreen(caller);
}

void eEnglishCaptions(const SharedState &s, CaptionTarget &target, ScreenId screen)
{
    if (!s.gEnglish)
        return;
    for (const CaptionRow &row : englishCaptionRows(screen)) {
        switch (row.kind) {
        case CaptionRow::Caption:
            target.setCaption(row.control, row.text);
            break;
        case CaptionRow::ToolTip:
            target.setToolTip(row.control, row.text);
            break;
        case CaptionRow::CopyToolTip:
            // The source's tooltip is read now, so a row that sets it must come earlier.
            target.setToolTip(row.control, target.toolTip(row.text));
            break;
        case CaptionRow::Title:
            target.setTitle(row.text);
            break;
        }
    }
}

}  // namespace qx

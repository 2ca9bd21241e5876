#include "game/announce.h"

#include "core/game_rules.h"
#include "core/spoken.h"
#include "game/frm_game.h"
#include "ui/accessibility.h"
#include "ui/symbol_label.h"

namespace qx {

namespace {

// Qt tells a screen reader of every name set; only a new one is news.
void rename(QWidget *widget, const QString &name)
{
    if (widget->accessibleName() != name)
        widget->setAccessibleName(name);
}

}  // namespace

void nameGameControls(FrmGame &g)
{
    const SharedState &s = g.state();
    setAccessibleRole(g.frmeMagic, AccessibleRole::Text);
    setAccessibleRole(g.lblStrike[0], AccessibleRole::Text);
    for (int i = 1; i < 6; ++i)
        setAccessibleRole(g.lblStrike[i], AccessibleRole::Decoration);  // read as part of the first
    // Captions that are not for reading: the eyes of the figure, the clock's sampler, and the
    // board's slots and counter, which the board's name reads.
    setAccessibleRole(g.shpPrt0, AccessibleRole::Decoration);
    setAccessibleRole(g.lblClock, AccessibleRole::Decoration);
    setAccessibleRole(g.lblCont, AccessibleRole::Decoration);
    for (int k = 1; k <= kSlots; ++k)
        setAccessibleRole(g.lblLetter[k], AccessibleRole::Decoration);
    setAccessibleRole(g.frmeBoard, AccessibleRole::Group);
    g.frmeBoard->setAccessibleName(s.eLang(QStringLiteral("teclado"), QStringLiteral("keyboard")));

    makeAccessibleButton(g.lblWave[1], g.lblWave[0]);
    // Its tooltip is Spanish in both languages; a reader hears what it does in the game's.
    g.lblWave[1]->setAccessibleDescription(
        s.eLang(QStringLiteral("activa o desactiva los sonidos"), QStringLiteral("turns the sounds on or off")));
    makeAccessibleButton(g.lblFinder[1], g.lblFinder[0]);
    makeAccessibleButton(g.lblPlay[1], g.lblPlay[0]);
    for (int i = 1; i <= 40; ++i)
        makeAccessibleButton(g.lblKey[i], g.lblKey[i]);
    // The two keys whose captions are signs are named by what they do.
    g.lblKey[38]->setAccessibleName(s.eLang(QStringLiteral("números"), QStringLiteral("numbers")));
    g.lblKey[39]->setAccessibleName(s.eLang(QStringLiteral("ocultar números"), QStringLiteral("hide numbers")));
    QObject::connect(g.lblStatus, &Label::changed, g.lblStatus,
                     [status = g.lblStatus] { rename(status, spokenStatus(status->caption())); });
    g.lblStatus->setAccessibleName(spokenStatus(g.lblStatus->caption()));
    updateBoardName(g);
    updateStrikesName(g);
}

void updateBoardName(FrmGame &g)
{
    const SharedState &s = g.state();
    QStringList cells;
    const int length = qMin<int>(s.gPhraseBoard.size(), kSlots);
    for (int k = 1; k <= length; ++k) {
        if (g.lnLetter[k]->isHidden())
            cells << QStringLiteral(" ");
        else
            cells << (g.lblLetter[k]->isHidden() ? QString() : g.lblLetter[k]->caption());
    }
    // Once the game is over the whole phrase shows and the counter is gone.
    const int letters = s.gState == 1 ? length - g.fSpaceCount : 0;
    rename(g.frmeMagic, boardReading(cells, s.gRevealedCount, letters, s.gEnglish));
}

void updateStrikesName(FrmGame &g)
{
    QStringList strikes;
    for (const Label *strike : g.lblStrike)
        strikes << strike->caption();
    rename(g.lblStrike[0], strikesReading(strikes, g.state().gEnglish));
}

void announceReveal(FrmGame &g, const QString &letter)
{
    announce(&g, revealAnnouncement(letter, g.frmeMagic->accessibleName(), g.state().gEnglish));
}

void announceRepeat(FrmGame &g, const QString &letter)
{
    announce(&g, repeatAnnouncement(letter, g.state().gEnglish));
}

void announceStrike(FrmGame &g, const QString &letter)
{
    const SharedState &s = g.state();
    // The sixth strike ends the game, and the end says so.
    if (s.gMistakes < 6)
        announce(&g, strikeAnnouncement(letter, s.gMistakes, s.gEnglish));
}

void announceEnd(FrmGame &g)
{
    const SharedState &s = g.state();
    const QString points = g.lblPoints->isHidden() ? QString() : g.lblPoints->caption();
    announce(&g, endAnnouncement(g.lblStatus->caption(), s.gPhraseCopy.simplified(), points, s.gEnglish));
}

void announceClock(FrmGame &g, int secondsLeft)
{
    announce(&g, clockAnnouncement(secondsLeft, g.state().gEnglish));
}

}  // namespace qx

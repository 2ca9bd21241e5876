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
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    setAccessibleRole(c.frmeMagic, AccessibleRole::Text);
    setAccessibleRole(c.lblStrike[0], AccessibleRole::Text);
    for (int i = 1; i < 6; ++i)
        setAccessibleRole(c.lblStrike[i], AccessibleRole::Decoration);  // read as part of the first
    // Captions that are not for reading: the eyes of the figure, the clock's sampler, and the
    // board's slots and counter, which the board's name reads.
    setAccessibleRole(c.shpPrt0, AccessibleRole::Decoration);
    setAccessibleRole(c.lblClock, AccessibleRole::Decoration);
    setAccessibleRole(c.lblCont, AccessibleRole::Decoration);
    for (int k = 1; k <= kSlots; ++k)
        setAccessibleRole(c.lblLetter[k], AccessibleRole::Decoration);
    setAccessibleRole(c.frmeBoard, AccessibleRole::Group);
    c.frmeBoard->setAccessibleName(s.eLang(QStringLiteral("teclado"), QStringLiteral("keyboard")));

    makeAccessibleButton(c.lblWave[1], c.lblWave[0]);
    // Its tooltip is Spanish in both languages; a reader hears what it does in the game's.
    c.lblWave[1]->setAccessibleDescription(
        s.eLang(QStringLiteral("activa o desactiva los sonidos"), QStringLiteral("turns the sounds on or off")));
    makeAccessibleButton(c.lblFinder[1], c.lblFinder[0]);
    makeAccessibleButton(c.lblPlay[1], c.lblPlay[0]);
    for (int i = 1; i <= 40; ++i)
        makeAccessibleButton(c.lblKey[i], c.lblKey[i]);
    // The two keys whose captions are signs are named by what they do.
    c.lblKey[38]->setAccessibleName(s.eLang(QStringLiteral("números"), QStringLiteral("numbers")));
    c.lblKey[39]->setAccessibleName(s.eLang(QStringLiteral("ocultar números"), QStringLiteral("hide numbers")));
    QObject::connect(c.lblStatus, &Label::changed, c.lblStatus,
                     [status = c.lblStatus] { rename(status, spokenStatus(status->caption())); });
    c.lblStatus->setAccessibleName(spokenStatus(c.lblStatus->caption()));
    updateBoardName(g);
    updateStrikesName(g);
}

void updateBoardName(FrmGame &g)
{
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    QStringList cells;
    const int length = qMin<int>(s.gPhraseBoard.size(), kSlots);
    for (int k = 1; k <= length; ++k) {
        // A mark shown from the start (a hyphen) is read as itself, not as a blank.
        if (!c.lblLetter[k]->isHidden())
            cells << c.lblLetter[k]->caption();
        else
            cells << (c.lnLetter[k]->isHidden() ? QStringLiteral(" ") : QString());
    }
    // Once the game is over the whole phrase shows and the counter is gone.
    const int letters = s.gState == 1 ? length - g.fSpaceCount : 0;
    rename(c.frmeMagic, boardReading(cells, s.gRevealedCount, letters, s.gEnglish));
}

void updateStrikesName(FrmGame &g)
{
    GameControls &c = gameControls(g);
    QStringList strikes;
    for (const Label *strike : c.lblStrike)
        strikes << strike->caption();
    rename(c.lblStrike[0], strikesReading(strikes, g.state().gEnglish));
}

void announceReveal(FrmGame &g, const QString &letter)
{
    GameControls &c = gameControls(g);
    announce(&g, revealAnnouncement(letter, c.frmeMagic->accessibleName(), g.state().gEnglish));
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
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    const QString points = c.lblPoints->isHidden() ? QString() : c.lblPoints->caption();
    announce(&g, endAnnouncement(c.lblStatus->caption(), s.gPhraseCopy.simplified(), points, s.gEnglish));
}

void announceClock(FrmGame &g, int secondsLeft)
{
    announce(&g, clockAnnouncement(secondsLeft, g.state().gEnglish));
}

}  // namespace qx

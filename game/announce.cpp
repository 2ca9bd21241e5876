#include "game/announce.h"

#include "core/game_rules.h"
#include "core/platform.h"
#include "core/text_utils.h"
#include "core/spoken.h"
#include "game/frm_game.h"
#include "ui/accessibility.h"
#include "ui/symbol_label.h"

#include <QAction>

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
    // Its tooltip is Spanish in both languages and says what the name says.
    c.lblKey[39]->setAccessibleDescription(c.lblKey[39]->accessibleName());
    for (int i = 1; i <= 37; ++i)
        setAccessibleShortcut(c.lblKey[i], c.lblKey[i]->caption());
    setAccessibleShortcut(c.lblPlay[1], QStringLiteral("Enter"));
    setAccessibleShortcut(c.lblWave[1], QStringLiteral("Ctrl+S"));
    setAccessibleShortcut(c.lblFinder[1], QStringLiteral("?"));
    setAccessibleShortcut(c.lblKey[40], QStringLiteral("Ctrl+E"));
    // The key that reads the whole game, told where a reader looks for the game's state.
    setAccessibleShortcut(c.frmeMagic, QStringLiteral("F5"));
    c.frmeMagic->setAccessibleDescription(
        s.eLang(QStringLiteral("F5 lee la partida entera"), QStringLiteral("F5 reads the whole game")));
    // The score counts up step by step after a game; a reader hears the new score once, when
    // the count ends (announceScore), not each step.
    QObject::connect(c.lblScore, &Label::changed, c.lblScore, [&c] {
        if (!c.tmrScore.isActive())
            rename(c.lblScore, spokenCaption(c.lblScore->caption()));
    });
    c.lblScore->setAccessibleName(spokenCaption(c.lblScore->caption()));
    c.lblScore->setProperty("qxScoreSaid", c.lblScore->caption());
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

namespace {

int phraseLetters(FrmGame &g)
{
    return qMin<int>(g.state().gPhraseBoard.size(), kSlots) - g.fSpaceCount;
}

// True when a word holding the letter shows all its letters: the letter was hidden until
// now, so that word was completed by this guess.
bool completesAWord(FrmGame &g, const QString &letter)
{
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    QString folded = s.gPhraseBoard;
    eFoldAccents(folded);
    const int length = qMin<int>(s.gPhraseBoard.size(), kSlots);
    bool holdsLetter = false, whole = true;
    for (int k = 1; k <= length + 1; ++k) {
        const bool blank = k > length || c.lnLetter[k]->isHidden();
        if (blank) {
            if (holdsLetter && whole)
                return true;
            holdsLetter = false;
            whole = true;
            continue;
        }
        holdsLetter = holdsLetter || folded.mid(k - 1, 1) == letter;
        whole = whole && !c.lblLetter[k]->isHidden();
    }
    return false;
}

}  // namespace

void announceReveal(FrmGame &g, const QString &letter)
{
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    // The letter and the count; the whole board only when a word is complete.
    const QString board = completesAWord(g, letter) ? c.frmeMagic->accessibleName() : QString();
    announce(&g, hitAnnouncement(letter, s.gRevealedCount, phraseLetters(g), board, s.gEnglish));
}

void announceStart(FrmGame &g)
{
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    GameStart start;
    start.topic = spokenStatus(c.lblTopic->caption());
    start.letters = phraseLetters(g);
    start.words = g.round().words();
    start.strikes = 6 - s.gMistakes;
    if (s.gAgainstClock)
        start.clockSeconds = g.fClockMin * 60 + g.fClockSec;
    QString said = startAnnouncement(start, s.gEnglish);
    // The first-letter option may have shown letters already.
    if (s.gRevealedCount > 0)
        said += QLatin1Char(' ') + c.frmeMagic->accessibleName();
    announce(&g, said);
}

void announceState(FrmGame &g)
{
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    GameReading game;
    game.board = c.frmeMagic->accessibleName();
    for (int i = 1; i <= 37; ++i) {
        if (c.lblKey[i]->isHidden())
            game.tried << c.lblKey[i]->caption();
    }
    game.strikesLeft = 6 - s.gMistakes;
    if (!c.lblScore->isHidden())
        game.score = c.lblScore->caption();
    if (s.gState == 1 && s.gAgainstClock)
        game.clockSeconds = g.fClockMin * 60 + g.fClockSec;
    announce(&g, stateReading(game, s.gEnglish));
}

void announceMenuItem(FrmGame &g, const QAction *item)
{
    const SharedState &s = g.state();
    const QString text = spokenCaption(item->text().section(u'\t', 0, 0));
    QString change;
    if (!item->isEnabled())
        change = s.eLang(QStringLiteral("no disponible"), QStringLiteral("not available"));
    else
        change = item->isChecked() ? s.eLang(QStringLiteral("marcado"), QStringLiteral("ticked"))
                                   : s.eLang(QStringLiteral("desmarcado"), QStringLiteral("unticked"));
    announce(&g, text + QStringLiteral(", ") + change);
}

void announceScore(FrmGame &g)
{
    GameControls &c = gameControls(g);
    rename(c.lblScore, spokenCaption(c.lblScore->caption()));
    // Said when the count moved the score; a classic or infinite game shows no new score.
    const QString shown = c.lblScore->caption();
    if (c.lblScore->property("qxScoreSaid").toString() != shown && !c.lblScore->isHidden()) {
        c.lblScore->setProperty("qxScoreSaid", shown);
        announce(&g, shown);
    }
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
    // Across computers a lost round learns its phrase when the round ends for everybody;
    // the end is said then, phrase and all.
    if (!g.round().phraseKnown())
        return;
    GameControls &c = gameControls(g);
    const SharedState &s = g.state();
    const QString points = c.lblPoints->isHidden() ? QString() : c.lblPoints->caption();
    announce(&g, endAnnouncement(c.lblStatus->caption(), s.gPhraseCopy.simplified(), points, s.gEnglish));
}

void announceClock(FrmGame &g, int secondsLeft)
{
    announce(&g, clockAnnouncement(secondsLeft, g.state().gEnglish));
}

void announceStatus(FrmGame &g)
{
    announce(&g, spokenStatus(gameControls(g).lblStatus->caption()));
}

void connectSpeechItem(FrmGame &g, QAction *item)
{
    const QString file = g.state().path(kSpeechFile);
    item->setCheckable(true);
    item->setChecked(readSpeechSetting(file));
    g.platform().setSpeechOn(item->isChecked());
    QObject::connect(item, &QAction::triggered, &g, [&g, item, file](bool on) {
        // A file that cannot be written keeps the choice for this run, as the settings do.
        if (!writeSpeechSetting(file, on))
            g.platform().beep();
        g.platform().setSpeechOn(on);
        announceMenuItem(g, item);
    });
}

}  // namespace qx

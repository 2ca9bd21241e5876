// The board: laying a phrase out on the 42 slots, centring it, and showing the whole phrase
// at the end of a game.

#include "game/frm_game.h"

#include "core/board_plan.h"
#include "core/game_rules.h"
#include "game/announce.h"

namespace qx {

namespace {

void layOut(FrmGame &g, SharedState &s)
{
    GameControls &c = gameControls(g);
    // The board's plan is core's, so the inventor's preview shows a phrase as laid out here.
    // A round across computers is the host's: it started from the host's view, whose hidden
    // letters are blanks here and letters all the same.
    Round &round = g.round();
    QByteArray toFind;
    for (int i = 0; round.judgedElsewhere() && i < round.slotCount(); ++i)
        toFind += char(round.isLetter(i) ? 1 : 0);
    const BoardPlan plan = planBoardText(s.gPhraseBoard, toFind);
    s.gPhraseBoard = plan.text;
    s.gPhraseCopy = fitToBoard(s.gPhraseCopy);
    if (!round.judgedElsewhere())
        round.start(plan.text, s.gPhraseCopy, s.gPhrase);

    g.fSpaceCount = static_cast<Integer>(plan.text.size() - plan.letterCount);
    s.gRevealedCount = 0;
    const bool hidden = c.mHide->isChecked();
    c.lblTopic->setCaption(s.gTopicName);
    for (int k = 1; k <= plan.cells.size(); ++k) {
        Label *slot = c.lblLetter[k];
        const BoardSlot &planned = plan.cells.at(k - 1);
        slot->setCaption(QString(planned.character));
        // A mark is shown as it is (also with hidden letters) and without an underline, and it
        // takes room like a letter.
        if (planned.kind == SlotKind::Given) {
            slot->show();
        } else if (planned.kind == SlotKind::Letter) {
            if (hidden)
                slot->setCaption(QStringLiteral("?"));
            c.lnLetter[k]->show();
        }
    }
    if (plan.lastShownSlot > 0) {
        const Label *last = c.lblLetter[plan.lastShownSlot];
        c.lblCont->setTwipsGeometry(last->left() + last->twipsWidth() - c.lblCont->twipsWidth(),
                                    last->top() + last->twipsHeight(), c.lblCont->twipsWidth(),
                                    c.lblCont->twipsHeight());
    }
    const int frameHeight = plan.frameBottom + c.lblCont->twipsHeight();
    c.frmeMagic->setTwipsGeometry(c.frmeMagic->left(), c.frmeMagic->top(), plan.frameWidth, frameHeight);
    c.lblCont->setCaption(QStringLiteral("0/%1").arg(plan.letterCount));
    c.lblCont->show();
    g.ePutAllCenter();
    // The help letter is drawn from the phrase, which a round across computers does not have.
    if (s.gFirstLetter && !g.playsRemotely())
        g.eHelpLetter();
}

void revealAll(FrmGame &g, const SharedState &s)
{
    GameControls &c = gameControls(g);
    for (int k = 1; k <= qMin<int>(s.gPhraseBoard.size(), kSlots); ++k) {
        Label *slot = c.lblLetter[k];
        if (s.gState == 2 && slot->isHidden())
            slot->setInk(s.gColorRed);
        if (!c.lnLetter[k]->isHidden())
            slot->show();
        slot->setCaption(s.gPhraseCopy.mid(k - 1, 1));
    }
}

}  // namespace

void FrmGame::ePutMagicWord()
{
    if (state().gState == 1)
        layOut(*this, state());
    else
        revealAll(*this, state());
    updateBoardName(*this);
}

void FrmGame::ePutAllCenter()
{
    const TwipsRect limit{shpLimit->left(), shpLimit->top(), shpLimit->twipsWidth(), shpLimit->twipsHeight()};
    const int top = centredFrameTop(limit, frmeMagic->twipsHeight());
    const int left = centredFrameLeft(limit, frmeMagic->twipsWidth());
    frmeMagic->setTwipsGeometry(left, top, frmeMagic->twipsWidth(), frmeMagic->twipsHeight());
    imgBack[2]->setTwipsGeometry(-left, -top, imgBack[2]->twipsWidth(), imgBack[2]->twipsHeight());
}

}  // namespace qx

// The board: laying a phrase out on the 42 slots, centring it, and showing the whole phrase
// at the end of a game.

#include "game/frm_game.h"

#include "core/game_rules.h"
#include "game/announce.h"

namespace qx {

namespace {

void layOut(FrmGame &g, SharedState &s)
{
    GameControls &c = gameControls(g);
    // A text beyond the last slot would have characters with no slot to show them, and the
    // counter and the victory would count letters the player cannot find.
    s.gPhraseBoard = fitToBoard(s.gPhraseBoard);
    s.gPhraseCopy = fitToBoard(s.gPhraseCopy);

    g.fSpaceCount = 0;
    s.gRevealedCount = 0;
    int rightmostLeft = 0, frameWidth = 0, frameHeight = 0;
    const bool hidden = c.mHide->isChecked();
    c.lblTopic->setCaption(s.gTopicName);
    for (int k = 1; k <= s.gPhraseBoard.size(); ++k) {
        Label *slot = c.lblLetter[k];
        const QString ch = s.gPhraseBoard.mid(k - 1, 1);
        slot->setCaption(ch);
        if (ch == QLatin1String(" ")) {
            ++g.fSpaceCount;
            continue;
        }
        // fSpaceCount counts every slot with no letter to find, so that the counter, the
        // victory and the points all count letters only. A mark is shown as it is (also with
        // hidden letters) and without an underline, and it takes room like a letter.
        if (!isGuessable(ch.at(0))) {
            ++g.fSpaceCount;
            slot->show();
        } else {
            if (hidden)
                slot->setCaption(QStringLiteral("?"));
            c.lnLetter[k]->show();
        }
        const int right = slot->left() + slot->twipsWidth(), bottom = slot->top() + slot->twipsHeight();
        c.lblCont->setTwipsGeometry(right - c.lblCont->twipsWidth(), bottom, c.lblCont->twipsWidth(),
                                    c.lblCont->twipsHeight());
        frameHeight = bottom;
        if (slot->left() > rightmostLeft) {
            frameWidth = right;
            rightmostLeft = slot->left();
        }
    }
    frameHeight += c.lblCont->twipsHeight();
    c.frmeMagic->setTwipsGeometry(c.frmeMagic->left(), c.frmeMagic->top(), frameWidth, frameHeight);
    c.lblCont->setCaption(QStringLiteral("0/%1").arg(s.gPhraseBoard.size() - g.fSpaceCount));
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

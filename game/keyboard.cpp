// Guessing: the on-screen keys and their mouse looks, the physical keyboard, and eEnterKey,
// which matches a guess against the board with accents folded.

#include "game/frm_game.h"

#include "game/announce.h"
#include "game/key_navigation.h"
#include "ui/word_list_import.h"

#include <QKeyEvent>

namespace qx {

namespace {

// The 37 characters that can be guessed: the Spanish alphabet and the digits. Accented vowels
// are not among them: they are found through their plain letter.
bool isGuessCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'Ñ'
        || u == u'ñ';
}

}  // namespace

void FrmGame::connectPlayHandlers()
{
    // A screen that takes no input method gets a dead key's letter alone, undecorated: the
    // dead acute and u would guess U, where a typed ú is ignored. Taking the composed text
    // makes a dead-key letter do what the same letter typed directly does.
    setAttribute(Qt::WA_InputMethodEnabled);
    for (int i = 1; i <= 40; ++i) {
        Label *key = lblKey[i];
        connect(key, &Control::mouseDown, this, [this, i] { lblKey_MouseDown(i); });
        connect(key, &Control::mouseMove, this, [this, i] { lblKey_MouseMove(i); });
        connect(key, &Control::mouseUp, this, [this, i] { lblKey_MouseUp(i); });
        connect(key, &Control::clicked, this, [this, i] { lblKey_Click(i); });
    }
    // Between the digit keys is keyboard too.
    connect(frmeNumbers, &Control::mouseMove, this, &FrmGame::eClearKeyHover);
    connect(&tmrDead, &QTimer::timeout, this, &FrmGame::tmrDead_Timer);
    connect(&tmrUp, &QTimer::timeout, this, &FrmGame::tmrUp_Timer);
    connect(&tmrScore, &QTimer::timeout, this, &FrmGame::tmrScore_Timer);
    connect(&tmrBlood, &QTimer::timeout, this, &FrmGame::tmrBlood_Timer);
    connectSoundButton();
}

void FrmGame::lblKey_Click(int index)
{
    if (state().gState != 1)
        return;
    if (index <= 37) {
        fHelpCall = false;
        eEnterKey(lblKey[index]->caption());
    } else if (index == 38) {
        frmeNumbers->show();
    } else if (index == 39) {
        frmeNumbers->hide();
    } else if (index == 40) {
        eEnterWord();
    }
}

void FrmGame::lblKey_MouseDown(int index)
{
    const SharedState &s = state();
    shpKey[index]->setFillColor(s.gColorGreen);
    lblKey[index]->setInk(s.gColorGreen - rgb(0, 50, 0));
    fKeyDown = true;
}

void FrmGame::lblKey_MouseMove(int index)
{
    // While a button is held the pressed key keeps its look; the others wait for the release.
    if (fKeyDown || index == fHoverKey)
        return;
    fHoverKey = Integer(index);
    shpKey[index]->setFillColor(fKeyColors[index].hover);
    lblKey[index]->setInk(state().gColorButton);
    eRestoreColor();
}

void FrmGame::lblKey_MouseUp(int index)
{
    if (index == fHoverKey) {
        shpKey[index]->setFillColor(fKeyColors[index].hover);
        lblKey[index]->setInk(state().gColorButton);
    } else {
        shpKey[index]->setFillColor(fKeyColors[index].normal);
        lblKey[index]->setInk(rgb(0, 0, 0));
    }
    fKeyDown = false;
}

// A key's hover look is undone by a move over another control; a pointer that leaves the
// window straight from a key makes no such move, so the leave undoes it too.
void FrmGame::leaveEvent(QEvent *event)
{
    if (!fKeyDown)
        eClearKeyHover();
    Screen::leaveEvent(event);
}

bool FrmGame::formKeyDown(QKeyEvent *event)
{
    if (selectionKeyDown(event))
        return true;
    if (moveAcrossKeys(*this, event))
        return true;
    const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ePlayButton();
        return true;
    case Qt::Key_F1:
        mHelp_Click();
        return true;
    case Qt::Key_F2:
        mBack_Click();
        return true;
    case Qt::Key_F3:
        mReboot_Click();
        return true;
    case Qt::Key_F4:
        mStats_Click();
        return true;
    case Qt::Key_F5:
        announceState(*this);
        return true;
    case Qt::Key_F6:
        importWordListsInGame(this, state(), platform());
        return true;
    case Qt::Key_F7:
        showHint();
        return true;
    case Qt::Key_S:
        if (!ctrlAlone)
            return false;
        eChangeSound();
        return true;
    case Qt::Key_E:
        if (!ctrlAlone)
            return false;
        eEnterWord();
        return true;
    case Qt::Key_Menu:
        showGameMenu(mapToGlobal(rect().center()));
        return true;
    default:
        return false;
    }
}

bool FrmGame::formKeyPress(QKeyEvent *event)
{
    const QChar c = event->text().at(0);
    if (state().gState == 1 && isGuessCharacter(c)) {
        fHelpCall = false;
        eEnterKey(QString(c));
    } else if (c == u'!') {
        eEnterWord();
    }
    if (!lblFinder[0]->isHidden() && c == u'?')
        lblFinder_Click(0);
    return true;
}

void FrmGame::eEnterKey(const QString &guess)
{
    const QString key = guess.toUpper();
    for (int i = 1; i <= 37; ++i) {
        if (lblKey[i]->caption() == key) {
            lblKey[i]->hide();
            shpKey[i]->hide();
        }
    }
    // The host judges; its board names the key it judged.
    if (m_remote)
        return m_remote->sendGuess(key);
    drawVerdict(key, m_round.judgeKey(key, fHelpCall));
}

// What the round said of a key, drawn: judged here or by the host across computers, a key
// looks, sounds and is announced the same.
void FrmGame::drawVerdict(const QString &key, KeyVerdict verdict)
{
    SharedState &s = state();
    switch (verdict) {
    case KeyVerdict::Found:
        revealGuess(key);
        break;
    case KeyVerdict::Strike:
        ePutNewColor(s.gColorRed);
        ePutStrikes(m_round.strikes().right(1));
        break;
    case KeyVerdict::Repeat:
        ePutNewColor(s.gColorYellow);
        showCounter();
        announceRepeat(*this, key);
        break;
    case KeyVerdict::NotGuessable:
    case KeyVerdict::Over:
        break;
    }
    // The flash fades back to the accent (tmrColor), unless the key ended the game.
    if (s.gState < 2 && s.gMistakes < 6)
        enable(tmrColor);
}

void FrmGame::revealGuess(const QString &key)
{
    SharedState &s = state();
    // The help letter shows its real character, also under hidden letters, and comes without
    // the flash and the letter sound.
    // Across computers the letter itself arrives only now.
    const bool realCharacter = fHelpCall || m_round.judgedElsewhere();
    for (const int slot : m_round.lastRevealed()) {
        lblLetter[slot + 1]->show();
        if (realCharacter)
            lblLetter[slot + 1]->setCaption(m_round.shown().mid(slot, 1));
    }
    if (!fHelpCall)
        ePutNewColor(s.gColorGreen);
    showCounter();
    if (m_round.state() == Round::Won) {
        s.gState = 3;
        eFinalStep();
    } else if (!fHelpCall && !key.isEmpty()) {
        announceReveal(*this, key);
        fSoundNo = 6;
        if (s.gSoundOn)
            enable(tmrSound);
    }
}

void FrmGame::showCounter()
{
    SharedState &s = state();
    s.gRevealedCount = Integer(m_round.found());
    lblCont->setCaption(QStringLiteral("%1/%2").arg(m_round.found()).arg(m_round.letters()));
    updateBoardName(*this);
}

}  // namespace qx

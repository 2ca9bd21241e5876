// The selection ways and the two hint toggles of the game menu: how the next topic is found,
// and the ticks that show the way and the toggles. Every change is saved at once.

#include "game/frm_game.h"

#include "game/announce.h"

#include "core/settings.h"
#include "core/topic_choice.h"

#include <QAction>
#include <QKeyEvent>

namespace qx {

void FrmGame::connectSelectionHandlers()
{
    for (int i = 0; i < int(mDoWay.size()); ++i)
        connect(mDoWay[i], &QAction::triggered, this, [this, i] { mDoWay_Click(i); });
    for (int i = 0; i < int(mDoWayAll.size()); ++i)
        connect(mDoWayAll[i], &QAction::triggered, this, [this, i] { mDoWayAll_Click(i); });
    connect(mHelpy, &QAction::triggered, this, &FrmGame::mHelpy_Click);
    connect(mHide, &QAction::triggered, this, &FrmGame::mHide_Click);
}

void FrmGame::tickWay(QAction *item)
{
    for (QAction *way : mDoWay)
        way->setChecked(way == item);
    for (QAction *way : mDoWayAll)
        way->setChecked(way == item);
}

void FrmGame::eDoWay(Integer way)
{
    if (way < WayManual || way > WayTour || !applyWay(state(), way))
        return;
    tickWay(mDoWay[way]);
    eSaveConfig(state(), platform());
}

void FrmGame::mDoWay_Click(int index)
{
    // Repeat and tour stay disabled until a topic has been chosen on this load; their keys
    // must not reach them either.
    if (!mDoWay[index]->isEnabled())
        return;
    state().gWay = false;
    eDoWay(Integer(index));
}

void FrmGame::mDoWayAll_Click(int index)
{
    tickWay(mDoWayAll[index]);
    applyAnyTopicWay(state(), index);
    eSaveConfig(state(), platform());
}

void FrmGame::eActivateAuto()
{
    const Integer way = state().gSelection;
    if (way > WayManual)
        mDoWay[WayManual]->setChecked(false);
    if (way == WayRepeat || way == WayTour)
        mDoWay[way]->setChecked(true);
    else if (way == WayAnyTopic || way == WayHidden)
        mDoWayAll[way - WayAnyTopic]->setChecked(true);
}

void FrmGame::mHelpy_Click()
{
    SharedState &s = state();
    s.gFirstLetter = !s.gFirstLetter;
    mHelpy->setChecked(s.gFirstLetter);
    eSaveConfig(s, platform());
}

void FrmGame::mHide_Click()
{
    SharedState &s = state();
    s.gHiddenLetters = !s.gHiddenLetters;
    mHide->setChecked(s.gHiddenLetters);
    eSaveConfig(s, platform());
}

void FrmGame::eCheckOthers()
{
    mHelpy->setChecked(state().gFirstLetter);
    mHide->setChecked(state().gHiddenLetters);
}

void FrmGame::eChoiceTopicAutomatic(Integer topic)
{
    state().gWay = true;
    host().chooseTopicAutomatically(topic);
}

bool FrmGame::selectionKeyDown(const QKeyEvent *event)
{
    // Ctrl alone: with Shift or Alt as well these are not the menu's keys.
    if (event->modifiers() != Qt::ControlModifier)
        return false;
    QAction *item = nullptr;
    switch (event->key()) {
    case Qt::Key_M:
        mDoWay_Click(WayManual);
        item = mDoWay[WayManual];
        break;
    case Qt::Key_R:
        mDoWay_Click(WayRepeat);
        item = mDoWay[WayRepeat];
        break;
    case Qt::Key_T:
        mDoWay_Click(WayTour);
        item = mDoWay[WayTour];
        break;
    case Qt::Key_A:
        mDoWayAll_Click(0);
        item = mDoWayAll[0];
        break;
    case Qt::Key_L:
        mHelpy_Click();
        item = mHelpy;
        break;
    case Qt::Key_O:
        mHide_Click();
        item = mHide;
        break;
    default:
        return false;
    }
    // The menu is closed: a screen reader hears what the key changed.
    announceMenuItem(*this, item);
    return true;
}

}  // namespace qx

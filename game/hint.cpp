// The phrase's hint: F7 or the menu's "Pista" shows it under the board and says it, once per
// game at the help letter's price; a phrase without a hint says so and costs nothing.

#include "game/frm_game.h"

#include "core/hints.h"
#include "ui/accessibility.h"
#include "ui/make_controls.h"

#include <QAction>
#include <QMenu>

namespace qx {

namespace {

// Under the board, left of the web lookup button that a game's end shows.
const QRect kHintTwips{3000, 4200, 5640, 540};

}  // namespace

void FrmGame::buildHint()
{
    lblHint = makeLabel(this, QStringLiteral("lblHint"), -1, QString(), kHintTwips,
                        {9.75, Qt::AlignLeft | Qt::AlignVCenter, rgb(0, 0, 64), true, false});
    lblHint->setWordWrap(true);
    lblHint->hide();
}

void FrmGame::buildHintItem()
{
    const SharedState &s = state();
    mHint = mMenu->addAction(s.eLang(QStringLiteral("Pista"), QStringLiteral("Hint")) + QStringLiteral("\tF7"));
    mHint->setObjectName(QStringLiteral("mHint"));
    connect(mHint, &QAction::triggered, this, &FrmGame::showHint);
    // Usable while a game is played, like the written answer.
    connect(mMenu, &QMenu::aboutToShow, this, [this] { mHint->setEnabled(state().gState == 1); });
}

void FrmGame::takeHint(const ChosenPhrase &chosen)
{
    const SharedState &s = state();
    // A typed phrase (classic mode) has no topic to take a hint from.
    m_hint = {};
    if (chosen.way != ChosenPhrase::kClassicPhrase)
        m_hint.text = topicPhraseHint(s, s.gTopicIndex, chosen.phrase);
    lblHint->hide();
}

void FrmGame::showHint()
{
    const SharedState &s = state();
    if (s.gState != 1)
        return;
    lookAtHint(m_hint);
    const QString shown = m_hint.text.isEmpty()
        ? s.eLang(QStringLiteral("Esta frase no tiene pista."), QStringLiteral("This phrase has no hint."))
        : s.eLang(QStringLiteral("Pista: "), QStringLiteral("Hint: ")) + m_hint.text;
    lblHint->setCaption(shown);
    lblHint->show();
    announce(this, shown);
}

}  // namespace qx

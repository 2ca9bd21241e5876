// The end of a game: the colour and text of the result, the whole phrase, the points, the
// web lookup button, the tour's next topic and the result sound.

#include "game/game_end.h"

#include "core/platform.h"
#include "core/topic_choice.h"
#include "game/announce.h"
#include "game/frm_game.h"

#include <QAction>

namespace qx {

QString tourPosition(int topicIndex, int tourStart, int topicCount, bool english)
{
    int p = topicIndex - tourStart;
    if (topicIndex < tourStart)
        p += topicCount + 1;
    const int position = p + 1, topics = topicCount + 1;
    return english ? QStringLiteral("Tour %1/%2").arg(position).arg(topics)
                   : QStringLiteral("Turista %1 de %2").arg(position).arg(topics);
}

// ---- the screen ----

void FrmGame::eFinalStep()
{
    SharedState &s = state();
    // An answer box or a leave question open over the game asks about a game that is over.
    platform().closeQuestions();
    if (s.gState == 2) {
        ePutNewColor(s.gColorRed);
        lblStatus->setCaption(s.eLang(QStringLiteral("¡MUERTO!"), QStringLiteral("DEAD!")));
        enable(tmrDead);
        fSoundNo = 3;
    } else if (s.gState == 3) {
        ePutNewColor(s.gColorGreen);
        lblStatus->setCaption(s.eLang(QStringLiteral("¡VICTORIA!"), QStringLiteral("VICTORY!")));
        fSoundNo = 5;
    }
    if (!s.gClassicMode)
        ++s.gGamesPlayed;
    ePutMagicWord();
    eScoreUpDown();
    recordGameEnd();
    for (QWidget *w : std::initializer_list<QWidget *>{lblFinder[0], lblFinder[1], shpFinder})
        w->show();
    lblCont->hide();
    lblTime->hide();
    mWrite->setEnabled(false);
    // Said before the tour's message, which would otherwise be heard first.
    announceEnd(*this);
    if (s.gSelection == WayTour && !s.gClassicMode)
        eTourStep();
    tmrTime.stop();
    if (s.gSoundOn)
        enable(tmrSound);
}

void FrmGame::eTourStep()
{
    SharedState &s = state();
    s.gTopicIndex = nextTourTopic(s.gTopicIndex, s.gTopicCount);
    if (s.gTopicIndex == s.gTourStart)
        platform().messageBox(Platform::Message::Information,
                              s.eLang(QStringLiteral("¡Completaste el viaje!"), QStringLiteral("You've completed the tour!")));
}

QString FrmGame::ePutWhere()
{
    const SharedState &s = state();
    return tourPosition(s.gTopicIndex, s.gTourStart, s.gTopicCount, s.gEnglish);
}

}  // namespace qx

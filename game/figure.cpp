// Strikes and the hanged figure: the wrong characters in the top bar, one part of the figure
// per strike with its sound, the reset for a new game and the death pose.

#include "game/figure.h"

#include "game/announce.h"
#include "game/frm_game.h"
#include "ui/fonts.h"

namespace qx {

bool FigurePose::operator==(const FigurePose &o) const
{
    return neckY == o.neckY && eyes == o.eyes && eyesPoints == o.eyesPoints && eyesTop == o.eyesTop
        && headTop == o.headTop && bodyTop == o.bodyTop && leftArm == o.leftArm && rightArm == o.rightArm
        && leftLeg == o.leftLeg && rightLeg == o.rightLeg && blockTop == o.blockTop;
}

FigurePose drawingPose()
{
    FigurePose p;
    p.neckY = 1440;
    p.eyes = QStringLiteral("- -");
    p.eyesPoints = 16;
    p.eyesTop = 940;
    p.headTop = 840;
    p.bodyTop = 1440;
    p.leftArm = {1560, 2520, 840};
    p.rightArm = {1560, 2520, 1560};
    p.leftLeg = {2340, 3360, 1080};
    p.rightLeg = {2340, 3360, 1320};
    p.blockTop = 3360;
    return p;
}

FigurePose deathPose(const FigurePose &pose)
{
    constexpr int sink = 60;
    const auto sunk = [](LimbLine limb, int swing) { return LimbLine{limb.y1 + sink, limb.y2 + sink, limb.x2 + swing}; };
    FigurePose p = pose;
    p.blockTop += 360;
    p.neckY += sink;
    p.eyes = QStringLiteral("x x");
    p.eyesPoints = 14;
    p.eyesTop += 90;
    p.headTop += sink;
    p.bodyTop += sink;
    p.leftArm = sunk(pose.leftArm, 240);
    p.rightArm = sunk(pose.rightArm, -240);
    p.leftLeg = sunk(pose.leftLeg, 60);
    p.rightLeg = sunk(pose.rightLeg, -60);
    return p;
}

// ---- the screen ----

namespace {

LimbLine limbOf(const Line *line)
{
    return {line->y1(), line->y2(), line->x2()};
}

void setLimb(Line *line, const LimbLine &limb)
{
    line->setPoints(line->x1(), limb.y1, limb.x2, limb.y2);
}

}  // namespace

FigurePose FrmGame::figurePose() const
{
    FigurePose p;
    p.neckY = lnNeck->y1();
    p.eyes = shpPrt0->caption();
    p.eyesPoints = m_eyesPoints;
    p.eyesTop = shpPrt0->top();
    p.headTop = shpPrt1->top();
    p.bodyTop = shpPrt2->top();
    p.leftArm = limbOf(shpPrt3);
    p.rightArm = limbOf(shpPrt4);
    p.leftLeg = limbOf(shpPrt5);
    p.rightLeg = limbOf(shpPrt6);
    p.blockTop = shpPrt7->top();
    return p;
}

void FrmGame::setFigurePose(const FigurePose &p)
{
    lnNeck->setPoints(lnNeck->x1(), p.neckY, lnNeck->x2(), p.neckY);
    shpPrt0->setCaption(p.eyes);
    if (m_eyesPoints != p.eyesPoints) {
        m_eyesPoints = p.eyesPoints;
        shpPrt0->setFont(screenFont(QStringLiteral("Comic Sans MS"), p.eyesPoints));
    }
    shpPrt0->setTop(p.eyesTop);
    shpPrt1->setTop(p.headTop);
    shpPrt2->setTop(p.bodyTop);
    setLimb(shpPrt3, p.leftArm);
    setLimb(shpPrt4, p.rightArm);
    setLimb(shpPrt5, p.leftLeg);
    setLimb(shpPrt6, p.rightLeg);
    shpPrt7->setTop(p.blockTop);
}

void FrmGame::ePutStrikes(const QString &key)
{
    for (int i = 0; i < 6; ++i) {
        if (lblStrike[i]->caption().isEmpty()) {
            lblStrike[i]->setCaption(key);
            state().gMistakes = Integer(i + 1);
            break;
        }
    }
    updateStrikesName(*this);
    announceStrike(*this, key);
    ePutItHangman();
}

void FrmGame::ePutItHangman()
{
    SharedState &s = state();
    // Every step runs on every call, so the sound of the last strike present wins: strikes 1-4
    // ask for sound 4, the fifth for the warning sound 1, the sixth ends the game (sound 3).
    const auto part = [this, &s](int strike, std::initializer_list<QWidget *> parts, Integer sound) {
        const bool set = !lblStrike[strike]->caption().isEmpty();
        for (QWidget *w : parts)
            w->setVisible(set);
        if (set) {
            fSoundNo = sound;
            if (s.gSoundOn)
                enable(tmrSound);
        }
    };
    part(0, {shpPrt0, shpPrt1, lnNeck}, 4);
    part(1, {shpPrt2}, 4);
    part(2, {shpPrt3}, 4);
    part(3, {shpPrt4}, 4);
    part(4, {shpPrt5}, 1);
    if (!lblStrike[5]->caption().isEmpty()) {
        shpPrt6->show();
        s.gState = 2;
        eFinalStep();
    }
}

void FrmGame::eResetHangman()
{
    setFigurePose(drawingPose());
    shpPrt6->hide();
}

void FrmGame::tmrDead_Timer()
{
    setFigurePose(deathPose(figurePose()));
    // Every part shows, also after a death by the clock or a wrong answer with fewer strikes.
    for (QWidget *w : std::initializer_list<QWidget *>{lnNeck, shpPrt0, shpPrt1, shpPrt2, shpPrt3, shpPrt4, shpPrt5,
                                                      shpPrt6})
        w->show();
    tmrDead.stop();
}

}  // namespace qx

#pragma once

#include <QString>

// Where the moving parts of the hanged figure stand, in twips of the figure frame, as plain
// values: the drawing position of a new game and the one-step death pose made from any pose.
// FrmGame reads and applies them (figure.cpp).

namespace qx {

struct LimbLine {
    int y1 = 0, y2 = 0, x2 = 0;  // the X1 end never moves
    bool operator==(const LimbLine &o) const { return y1 == o.y1 && y2 == o.y2 && x2 == o.x2; }
};

struct FigurePose {
    int neckY = 0;  // lnNeck: Y1 = Y2
    QString eyes;   // shpPrt0's caption
    double eyesPoints = 0;
    int eyesTop = 0;
    int headTop = 0;   // shpPrt1
    int bodyTop = 0;   // shpPrt2
    LimbLine leftArm, rightArm, leftLeg, rightLeg;  // shpPrt3..6
    int blockTop = 0;  // shpPrt7

    bool operator==(const FigurePose &o) const;
};

// The pose every game starts from.
FigurePose drawingPose();

// The death pose: the block drops out of the frame, the figure sinks, arms and legs hang
// straight and the eyes become crosses. Relative to the pose given, as the figure has always
// been moved.
FigurePose deathPose(const FigurePose &pose);

}  // namespace qx

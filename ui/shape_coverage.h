#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <optional>

// A curved shape filled with antialiasing is mostly pixels it covers whole and a few it covers in
// part, at its rounded corners. The drift repaints its buttons in a new colour ten times a
// second; filling the whole pixels as rectangles and blending the corners from a kept coverage
// sets the same pixels as filling the curve, for a fraction of the rasterizer's work.

namespace qx {

struct ShapeCoverage {
    QList<QRect> whole;  // covered whole, in the image's pixels
    struct Corner {
        QPoint at;
        QImage coverage;  // the corner's pixels as the shape drawn in opaque white left them
    };
    QList<Corner> corners;
};

// Splits the coverage of a shape drawn in opaque white on a transparent image. std::nullopt
// when the pixels covered in part are not a few corners (a curve all along the shape), or when
// a row's whole pixels are not one run.
std::optional<ShapeCoverage> splitCoverage(const QImage &white);

// A corner's pixels in an opaque colour, premultiplied as the painter's own blend of that
// colour at each pixel's coverage computes them, so that drawing it over any background gives
// what filling the curve in that colour gives.
QImage colourCoverage(const QImage &coverage, QRgb colour);

}  // namespace qx

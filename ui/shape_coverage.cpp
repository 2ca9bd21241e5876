/*
 * Splits a white antialiased drawing into opaque rectangles and small partly covered corner
 * images, then tints those corners for a given colour. The split reads only alpha, which in white
 * on transparent is the coverage itself. It gives up with nullopt when a row has a gap or the
 * corner boxes grow too large, so the caller needs another way to draw such shapes.
 */
#include "ui/shape_coverage.h"

namespace qx {

namespace {

// x * a / 255, rounded as the painter's blending rounds it.
uint byteMul(uint x, uint a)
{
    // Half coverage of a full channel: 255 * 128 = 32640, plus 127 plus 128 is 32895, and the
    // shift gives 128.
    const uint t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

struct Row {
    int first = -1, last = -1;  // the whole run, inclusive; first == -1 for none
    bool oneRun = true;
};

Row wholeRun(const QImage &image, int y)
{
    Row row;
    const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
        if (qAlpha(line[x]) != 255)
            continue;
        // Whole pixels at 2, 3 and 5 fail here: at x = 5 the last one is 3, not 4.
        if (row.first >= 0 && row.last != x - 1)
            row.oneRun = false;
        if (row.first < 0)
            row.first = x;
        row.last = x;
    }
    return row;
}

// The whole runs of all rows, consecutive equal runs merged into one rectangle.
std::optional<QList<QRect>> wholeRects(const QImage &image)
{
    QList<QRect> rects;
    for (int y = 0; y < image.height(); ++y) {
        const Row row = wholeRun(image, y);
        if (!row.oneRun)
            return std::nullopt;
        // A row without whole pixels also ends the merge, since the next run no longer touches the
        // last rectangle's bottom.
        if (row.first < 0)
            continue;
        const QRect run(row.first, y, row.last - row.first + 1, 1);
        if (!rects.isEmpty() && rects.last().bottom() == y - 1 && rects.last().left() == run.left()
            && rects.last().right() == run.right())
            rects.last().setBottom(y);
        else
            rects.append(run);
    }
    return rects;
}

}  // namespace

std::optional<ShapeCoverage> splitCoverage(const QImage &white)
{
    const QImage image = white.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    std::optional<QList<QRect>> whole = wholeRects(image);
    if (!whole)
        return std::nullopt;
    // The pixels covered in part, boxed by quadrant.
    QRect boxes[4];
    const QPoint centre(image.width() / 2, image.height() / 2);
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(line[x]);
            // In a 20 x 10 image, pixel (12, 3) goes to box 1 and (3, 7) to box 2.
            if (a != 0 && a != 255)
                boxes[(x >= centre.x() ? 1 : 0) + (y >= centre.y() ? 2 : 0)] |= QRect(x, y, 1, 1);
        }
    }
    ShapeCoverage split{*whole, {}};
    qint64 boxed = 0;
    for (const QRect &box : boxes) {
        if (box.isEmpty())
            continue;
        // A box may include whole pixels the rectangles already cover; in an opaque colour,
        // painting them twice changes nothing.
        boxed += qint64(box.width()) * box.height();
        split.corners.append({box.topLeft(), image.copy(box)});
    }
    // At most a quarter may be boxed: 200 of 800 pixels pass, 201 do not.
    if (boxed * 4 > qint64(image.width()) * image.height())
        return std::nullopt;
    return split;
}

QImage colourCoverage(const QImage &coverage, QRgb colour)
{
    QImage coloured(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < coverage.height(); ++y) {
        const auto *from = reinterpret_cast<const QRgb *>(coverage.constScanLine(y));
        auto *to = reinterpret_cast<QRgb *>(coloured.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) {
            const uint a = qAlpha(from[x]);
            to[x] = qRgba(byteMul(qRed(colour), a), byteMul(qGreen(colour), a), byteMul(qBlue(colour), a), a);
        }
    }
    return coloured;
}

}  // namespace qx

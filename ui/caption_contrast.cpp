/*
 * Finds the single colour beneath a caption, measures how well the ink stands out from it, and
 * draws a black or white edge when the contrast is too low. The colour search walks down through
 * siblings and up through parents, stopping at the first solid colour or at anything it cannot see
 * through. Labels use the ground and outline results to decide when a cached caption image must be
 * redrawn, so both must give the same answer for the same state.
 */
#include "ui/caption_contrast.h"

#include "ui/controls.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace qx {

namespace {

// Undoes the sRGB gamma curve, because luminance weights apply to linear light: 128 becomes about
// 0.216, not 0.5.
double channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The colour a widget itself covers its area with, if it is one of the kit's solid controls.
std::optional<QColor> solidColour(const QWidget *widget)
{
    if (const auto *shape = qobject_cast<const Shape *>(widget))
        return shape->isFilled() ? std::optional<QColor>(toQColor(shape->fillColor())) : std::nullopt;
    if (const auto *label = qobject_cast<const Label *>(widget))
        return label->isTransparent() ? std::nullopt : std::optional<QColor>(toQColor(label->backColor()));
    if (const auto *frame = qobject_cast<const Frame *>(widget))
        return frame->isTransparent() ? std::nullopt : std::optional<QColor>(toQColor(frame->backColor()));
    return std::nullopt;
}

// Controls that let what lies beneath them show through where a caption sits.
bool seeThrough(const QWidget *widget)
{
    if (const auto *shape = qobject_cast<const Shape *>(widget))
        return !shape->isFilled();
    if (const auto *label = qobject_cast<const Label *>(widget))
        return label->isTransparent();
    if (const auto *frame = qobject_cast<const Frame *>(widget))
        return frame->isTransparent();
    return qobject_cast<const Line *>(widget) != nullptr;
}

}  // namespace

double relativeLuminance(const QColor &colour)
{
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

// Taking the larger luminance first makes the argument order irrelevant, and the 0.05 keeps the
// divisor above zero for black.
double contrastRatio(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

std::optional<QColor> captionOutline(const QColor &ink, const QColor &ground)
{
    if (contrastRatio(ink, ground) >= kMinimumCaptionContrast)
        return std::nullopt;
    const QColor black(0, 0, 0), white(255, 255, 255);
    // The two ratios multiply to 21, so the better one is at least about 4.58 and clears the
    // minimum. White ink on pure yellow scores about 1.07, so it gets black, at about 19.6.
    return contrastRatio(black, ground) >= contrastRatio(white, ground) ? black : white;
}

std::optional<QColor> groundBehind(const QWidget *widget)
{
    QPoint at = widget->geometry().center();  // in the parent's pixels
    const QWidget *child = widget;
    for (const QWidget *parent = widget->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
        // The siblings drawn before this one, the topmost first.
        const QObjectList &siblings = parent->children();
        // Qt keeps children in stacking order, so walking down from the widget's own index meets
        // the nearest one beneath first.
        for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(child)) - 1; i >= 0; --i) {
            const auto *below = qobject_cast<const QWidget *>(siblings.at(i));
            if (!below || below->isWindow() || !below->isVisible() || !below->geometry().contains(at))
                continue;
            if (const std::optional<QColor> colour = solidColour(below))
                return colour;
            // Lines and unfilled controls are passed over; a picture ends the search, since a
            // colour found further down would be hidden by it.
            if (!seeThrough(below))
                return std::nullopt;
        }
        if (const std::optional<QColor> colour = solidColour(parent))
            return colour;
        if (parent->isWindow())
            return parent->autoFillBackground() ? std::optional<QColor>(parent->palette().color(QPalette::Window))
                                                : std::nullopt;
        if (!seeThrough(parent))
            return std::nullopt;
        // The point must move into the next parent's coordinates before that parent's siblings are
        // tested against it.
        at = parent->mapToParent(at);
    }
    return std::nullopt;
}

void paintCaptionOutline(QPainter &painter, const QRect &rect, int flags, const QString &caption, const QColor &ink,
                         const std::optional<QColor> &ground, double scale)
{
    if (!ground)
        return;
    const std::optional<QColor> outline = captionOutline(ink, *ground);
    // The minimum of 1 also keeps the loops below finite, as a step of 0 would never advance. A
    // scale of 1.5 gives 2, so the eight copies sit 2 pixels out.
    if (!outline)
        return;
    // The caption drawn around itself one pixel (at the window's scale) in each direction:
    // a thin edge that keeps the design's ink inside it and follows "&" underlines too.
    const int width = qMax(1, int(std::lround(scale)));
    const QPen ink_pen = painter.pen();
    painter.setPen(*outline);
    for (int dx = -width; dx <= width; dx += width)
        for (int dy = -width; dy <= width; dy += width)
            if (dx != 0 || dy != 0)
                painter.drawText(rect.translated(dx, dy), flags, caption);
    painter.setPen(ink_pen);
}

}  // namespace qx

#pragma once

#include <QColor>
#include <optional>

class QPainter;
class QRect;
class QString;
class QWidget;

// Captions the design leaves too close to their ground (white on the font panel's yellow, white
// on the lightest shades of the colour drift) are drawn with a thin outline in black or white,
// so that the caption's edge stands out from its ground by at least 3:1, as WCAG asks of large
// text and of the parts of a picture that must be seen. The design's colours stay as they are.

namespace qx {

constexpr double kMinimumCaptionContrast = 3.0;

// WCAG 2 relative luminance of an sRGB colour: 0 for black, 1 for white.
double relativeLuminance(const QColor &colour);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black and white.
double contrastRatio(const QColor &a, const QColor &b);

// The outline a caption of ink `ink` needs on `ground`: none when the two already reach the
// minimum, otherwise black or white, whichever stands out more from the ground.
std::optional<QColor> captionOutline(const QColor &ink, const QColor &ground);

// The colour a widget is drawn on, from the controls beneath its centre: a filled shape, an
// opaque label or frame, or the window's own colour. None when a picture (or anything else
// whose colour is not one value) lies beneath.
std::optional<QColor> groundBehind(const QWidget *widget);

// Draws the outline of a caption that needs one, in the painter's font, before its ink.
void paintCaptionOutline(QPainter &painter, const QRect &rect, int flags, const QString &caption, const QColor &ink,
                         const std::optional<QColor> &ground, double scale);

}  // namespace qx

#pragma once

#include "ui/controls.h"

#include <QRect>

namespace qx {

// How a caption label of the screens looks: the rounded font at a size, white on transparent,
// centred, unless said otherwise.
struct TextLook {
    double points = 15.75;
    Qt::Alignment alignment = Qt::AlignCenter;
    Long ink = rgb(255, 255, 255);
    bool transparent = true;
    // One line that shrinks to fit, for captions the wider stand-in font would wrap.
    bool oneLine = false;
};

// A named caption label ("name" or "name(index)") at a twips rectangle.
Label *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, const QRect &twips,
                 const TextLook &look = {});

// A named filled shape whose border is its fill colour.
Shape *makeShape(QWidget *parent, const QString &name, int index, Shape::Kind kind, const QRect &twips, Long colour);

// Places a widget that is not one of the kit's controls (a text or list box) at twips.
void placeTwips(QWidget *widget, const QRect &twips);
// Places such a widget again at its twips, in its window's present scale (nothing for a
// widget placeTwips never placed).
void replaceTwips(QWidget *widget);

}  // namespace qx

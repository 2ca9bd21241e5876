#include "ui/make_controls.h"

#include "ui/captions.h"
#include "ui/fonts.h"

namespace qx {

Label *makeLabel(QWidget *parent, const QString &name, int index, const QString &caption, const QRect &twips,
                 const TextLook &look)
{
    auto *label = new Label(parent, caption);
    label->setObjectName(controlName(name, index));
    label->setTwipsGeometry(twips.x(), twips.y(), twips.width(), twips.height());
    label->setFont(screenFont(kRoundedFamily, look.points));
    label->setInk(look.ink);
    label->setTransparent(look.transparent);
    label->setAlignment(look.alignment);
    if (look.oneLine) {
        label->setWordWrap(false);
        label->setShrinkToFit(true);
    }
    return label;
}

Shape *makeShape(QWidget *parent, const QString &name, int index, Shape::Kind kind, const QRect &twips, Long colour)
{
    auto *shape = new Shape(parent, kind);
    shape->setObjectName(controlName(name, index));
    shape->setTwipsGeometry(twips.x(), twips.y(), twips.width(), twips.height());
    shape->setFillColor(colour);
    shape->setBorderColor(colour);
    return shape;
}

void placeTwips(QWidget *widget, const QRect &twips)
{
    // Edges converted as the kit converts them, so a box lines up with the shapes around it.
    const int x0 = twipsToPixels(twips.x()), y0 = twipsToPixels(twips.y());
    widget->setGeometry(x0, y0, twipsToPixels(twips.x() + twips.width()) - x0,
                        twipsToPixels(twips.y() + twips.height()) - y0);
}

}  // namespace qx

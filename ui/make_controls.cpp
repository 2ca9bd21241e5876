#include "ui/make_controls.h"

#include "ui/captions.h"
#include "ui/fonts.h"
#include "ui/view_scale.h"

#include <QVariant>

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

static const char *const kTwipsProperty = "qxTwips";

void placeTwips(QWidget *widget, const QRect &twips)
{
    // Converted as the kit converts its controls, so a box lines up with the shapes around it;
    // the twips stay with the widget for a change of the window's scale.
    widget->setProperty(kTwipsProperty, twips);
    widget->setGeometry(twipsMappingFor(widget->parentWidget()).rect(twips.x(), twips.y(), twips.width(), twips.height()));
}

void replaceTwips(QWidget *widget)
{
    const QVariant twips = widget->property(kTwipsProperty);
    if (twips.isValid())
        placeTwips(widget, twips.toRect());
}

}  // namespace qx

/*
 * Builds a bar from three controls: a rounded shape for the colour, a caption label with index 0
 * and an empty label with index 1 over the whole rectangle. Both labels get the same tooltip and
 * handlers, so the caption and the rest of the bar answer alike, and their handlers recolour the
 * shape. The text box is a separate, plain QLineEdit that the screen owns as its parent.
 */
#include "screens/net_parts.h"

#include "core/screen_limits.h"
#include "ui/accessibility.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"
#include "ui/screen.h"

#include <QLineEdit>

namespace qx {

Label *makeBarButton(Screen *screen, const QString &name, const QString &caption, const QString &toolTip,
                     const QRect &twips, std::function<void()> onClick)
{
    Shape *face = makeShape(screen, QStringLiteral("shp") + name, -1, Shape::RoundedRectangle, twips,
                            screen->state().gColorBase);
    // The caption strip is 375 twips high and centred: in a bar 675 high it starts (675 - 375) / 2
    // = 150 below the top.
    const QRect text(twips.left(), twips.top() + (twips.height() - 375) / 2, twips.width(), 375);
    TextLook look;
    look.oneLine = true;
    Label *label = makeLabel(screen, QStringLiteral("lbl") + name, 0, caption, text, look);
    Label *hit = makeLabel(screen, QStringLiteral("lbl") + name, 1, QString(), twips);
    for (Label *part : {label, hit}) {
        part->setToolTip(toolTip);
        QObject::connect(part, &Control::clicked, screen, onClick);
        // The colour is read from the state at each press, not captured here, so a changed palette
        // shows at the next one.
        QObject::connect(part, &Control::mouseDown, screen, [screen, face] { face->setFillColor(screen->state().gColorGreen); });
        QObject::connect(part, &Control::mouseUp, screen, [screen, face] { face->setFillColor(screen->state().gColorBase); });
    }
    makeAccessibleButton(hit, label);
    return label;
}

QLineEdit *makeNetTextBox(Screen *screen, const QString &name, const QString &toolTip, const QRect &twips, int maxLength)
{
    auto *box = new QLineEdit(screen);
    box->setObjectName(name);
    box->setFont(screenFont(kRoundedFamily, kScreenPoints));
    box->setMaxLength(maxLength);
    box->setToolTip(toolTip);
    placeTwips(box, twips);
    return box;
}

}  // namespace qx

#include "ui/symbol_label.h"

#include <QPainter>
#include <QPainterPath>

namespace qx {

SymbolLabel::SymbolLabel(QWidget *parent, const QString &caption) : Label(parent, caption) {}

static void paintSpeaker(QPainter &p, const QRectF &box, bool muted)
{
    // A cone on a small box, then sound waves or a cross to its right.
    const qreal h = box.height(), x = box.left(), cy = box.center().y();
    QPainterPath cone;
    cone.moveTo(x, cy - h * 0.18);
    cone.lineTo(x + h * 0.22, cy - h * 0.18);
    cone.lineTo(x + h * 0.5, cy - h * 0.42);
    cone.lineTo(x + h * 0.5, cy + h * 0.42);
    cone.lineTo(x + h * 0.22, cy + h * 0.18);
    cone.lineTo(x, cy + h * 0.18);
    cone.closeSubpath();
    p.fillPath(cone, p.pen().color());
    const qreal right = x + h * 0.62;
    if (muted) {
        const qreal s = h * 0.22;
        p.drawLine(QPointF(right, cy - s), QPointF(right + 2 * s, cy + s));
        p.drawLine(QPointF(right, cy + s), QPointF(right + 2 * s, cy - s));
        return;
    }
    for (int i = 1; i <= 2; ++i) {
        const qreal r = h * 0.2 * i;
        p.drawArc(QRectF(right - r, cy - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
}

static void paintCheck(QPainter &p, const QRectF &box)
{
    const qreal h = box.height(), x = box.center().x() - h * 0.4, y = box.top();
    p.drawPolyline(QPolygonF({QPointF(x, y + h * 0.55), QPointF(x + h * 0.3, y + h * 0.85), QPointF(x + h * 0.8, y + h * 0.2)}));
}

static void paintLeftArrow(QPainter &p, const QRectF &box)
{
    const qreal h = box.height(), cx = box.center().x(), cy = box.center().y();
    p.drawLine(QPointF(cx - h * 0.4, cy), QPointF(cx + h * 0.4, cy));
    p.drawPolyline(QPolygonF({QPointF(cx - h * 0.1, cy - h * 0.3), QPointF(cx - h * 0.4, cy), QPointF(cx - h * 0.1, cy + h * 0.3)}));
}

void SymbolLabel::drawCaption(QPainter &painter)
{
    // Drawn into the label's kept caption image, like any caption: the loudspeaker lies on a
    // button of the drift's colour and is blitted on each tick, not drawn anew.
    const QString c = caption();
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = isEnabled() ? toQColor(ink()) : QColor(160, 160, 160);
    painter.setPen(QPen(colour, qMax(1.5, height() / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The symbol sits in a square of the label's height, centred unless aligned right.
    const qreal side = qMin(width(), height()) * 0.8;
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(rect()).center());
    // A right-aligned symbol (the settings screen's check marks at the end of their bars)
    // keeps the same margin from the right edge as a centred one has from its box.
    if (alignment() & Qt::AlignRight)
        box.moveRight(width() - (height() - side) / 2);
    if (c == QLatin1String("U") || c == QLatin1String("V"))
        paintSpeaker(painter, box.adjusted(-side * 0.1, 0, 0, 0), c == QLatin1String("V"));
    else if (c == QLatin1String("a"))
        paintCheck(painter, box);
    else if (c == QStringLiteral("ß"))
        paintLeftArrow(painter, box);
    else
        painter.drawText(rect(), Qt::AlignCenter, c);
}

}  // namespace qx

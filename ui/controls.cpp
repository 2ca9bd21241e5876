#include "ui/controls.h"

#include "ui/accessibility.h"
#include "ui/caption_contrast.h"
#include "ui/view_scale.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QtMath>

namespace qx {

QColor toQColor(Long colour)
{
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

void setWindowTwipsSize(QWidget *window, int width, int height)
{
    WindowView::attach(window).setDesignTwips(width, height);
}

// ---- Control ----

Control::Control(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
}

void Control::setTwipsGeometry(int left, int top, int width, int height)
{
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    setGeometry(twipsMappingFor(parentWidget()).rect(left, top, width, height));
}

void Control::applyViewScale()
{
    setTwipsGeometry(m_left, m_top, m_width, m_height);
    update();
}

QPoint Control::twipsToLocal(int x, int y) const
{
    const double scale = viewScaleOf(this);
    if (scale == 1.0)
        return QPoint(x / kTwipsPerPixel, y / kTwipsPerPixel);
    return QPoint(qRound(x * scale / kTwipsPerPixel), qRound(y * scale / kTwipsPerPixel));
}

static QPoint toTwips(const Control *control, const QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    const double scale = viewScaleOf(control);
    if (scale == 1.0)
        return p * kTwipsPerPixel;
    return QPoint(qRound(p.x() * kTwipsPerPixel / scale), qRound(p.y() * kTwipsPerPixel / scale));
}

void Control::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    const QPoint p = toTwips(this, event);
    Q_EMIT mouseDown(event->button(), p.x(), p.y());
}

void Control::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = toTwips(this, event);
    Q_EMIT mouseMove(event->buttons(), p.x(), p.y());
}

void Control::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = toTwips(this, event);
    const bool click = event->button() == Qt::LeftButton && m_leftPressed && rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    Q_EMIT mouseUp(event->button(), p.x(), p.y());
    if (click)
        Q_EMIT clicked();
}

void Control::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click reports its second press too, as a plain press would.
    mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

// ---- Label ----

Label::Label(QWidget *parent, const QString &caption) : Control(parent), m_caption(caption)
{
    // An opaque label fills its whole rectangle, so Qt need not paint what lies beneath it
    // first (the background picture under the bars the drift repaints).
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    m_fittedWidth = -1;
    m_captionDrawn = false;
    update();
    // A label named by its caption tells a screen reader; one with a name of its own says
    // when that name changes.
    if (accessibleRole(this) == AccessibleRole::Text && accessibleName().isEmpty())
        accessibleNameChanged(this);
    Q_EMIT changed();
}

void Label::setInk(Long colour)
{
    if (colour == m_ink)
        return;
    m_ink = colour;
    invalidateCaption();
}

void Label::setBackColor(Long colour)
{
    if (colour == m_back)
        return;
    m_back = colour;
    if (!m_transparent)
        update();
}

void Label::setTransparent(bool transparent)
{
    if (transparent == m_transparent)
        return;
    m_transparent = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
    update();
}

void Label::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    invalidateCaption();
}

void Label::setWordWrap(bool wrap)
{
    m_wordWrap = wrap;
    m_fittedWidth = -1;
    invalidateCaption();
}

void Label::setShrinkToFit(bool shrink)
{
    m_shrinkToFit = shrink;
    m_fittedWidth = -1;
    invalidateCaption();
}

void Label::invalidateCaption()
{
    m_captionDrawn = false;
    update();
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_fittedWidth = -1;
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange)
        invalidateCaption();
    Control::changeEvent(event);
}

int Label::textFlags() const
{
    int flags = int(m_alignment) | Qt::TextShowMnemonic;
    if (m_wordWrap)
        flags |= Qt::TextWordWrap;
    return flags;
}

// The label's font, made smaller while the one-line caption does not fit its width; at the
// smallest size a caption still too wide is elided.
void Label::fitCaption(int flags)
{
    if (m_fittedWidth == width())
        return;
    m_fittedWidth = width();
    // No size shows more characters than the label has pixels, so measuring no more than that
    // keeps a caption of any length as cheap as one that fits.
    const QString shown = m_caption.left(qMax(1, width()));
    m_fitted = font();
    bool fits = false;
    for (int pixels = font().pixelSize(); pixels > 6 && !fits; --pixels) {
        m_fitted.setPixelSize(pixels);
        fits = QFontMetrics(m_fitted).boundingRect(QRect(), flags, shown).width() <= width();
    }
    m_fittedText = fits && shown.size() == m_caption.size()
                       ? m_caption
                       : QFontMetrics(m_fitted).elidedText(shown, Qt::ElideRight, width(), Qt::TextShowMnemonic);
}

void Label::drawCaption(QPainter &painter)
{
    const int flags = textFlags();
    const bool shrink = m_shrinkToFit && !m_wordWrap && font().pixelSize() > 0;
    if (shrink)
        fitCaption(flags);
    const QString &text = shrink ? m_fittedText : m_caption;
    painter.setFont(shrink ? m_fitted : font());
    if (!isEnabled()) {
        // A disabled caption is drawn embossed, light under grey.
        painter.setPen(Qt::white);
        painter.drawText(rect().translated(1, 1), flags, text);
        painter.setPen(QColor(160, 160, 160));
    } else {
        // Ink too close to its ground gets a thin outline (the design's colours stay).
        paintCaptionOutline(painter, rect(), flags, text, toQColor(m_ink), m_drawn.ground, viewScaleOf(this));
        painter.setPen(toQColor(m_ink));
    }
    painter.drawText(rect(), flags, text);
}

const QPixmap &Label::captionImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    // The ground decides the outline; a transparent label's ground is whatever lies beneath
    // (a bar of the drift, a flash), so it is looked at on each paint, and the image is drawn
    // again only when the outline it calls for changes.
    const std::optional<QColor> ground = m_transparent ? groundBehind(this) : toQColor(m_back);
    const std::optional<QColor> outline = ground ? captionOutline(toQColor(m_ink), *ground) : std::nullopt;
    const double scale = viewScaleOf(this);
    const auto fits = [&](const DrawnCaption &drawn) {
        return drawn.image.size() == pixels && drawn.outline == outline && drawn.scale == scale;
    };
    if (m_captionDrawn && fits(m_drawn))
        return m_drawn.image;
    m_drawn.ground = ground;
    m_drawn.outline = outline;
    m_drawn.scale = scale;
    m_drawn.image = QPixmap(pixels);
    m_drawn.image.setDevicePixelRatio(ratio);
    m_drawn.image.fill(Qt::transparent);
    QPainter painter(&m_drawn.image);
    drawCaption(painter);
    painter.end();
    m_captionDrawn = true;
    return m_drawn.image;
}

void Label::paintEvent(QPaintEvent *)
{
    // A transparent label with no caption and no focus has nothing to draw (the labels that
    // widen the buttons over the bars the drift repaints): it skips even the painter.
    if (m_transparent && m_caption.isEmpty() && !hasFocus())
        return;
    QPainter painter(this);
    if (!m_transparent)
        painter.fillRect(rect(), toQColor(m_back));
    paintFocusMark(painter, this);
    if (m_caption.isEmpty() || width() <= 0 || height() <= 0)
        return;
    painter.drawPixmap(0, 0, captionImage());
}

// ---- Shape ----

Shape::Shape(QWidget *parent, Kind kind) : Control(parent), m_kind(kind)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setKind(Kind kind)
{
    m_kind = kind;
    update();
}

void Shape::setFillColor(Long colour)
{
    if (colour == m_fill)
        return;
    m_fill = colour;
    if (m_filled)
        update();
}

void Shape::setFilled(bool filled)
{
    if (filled == m_filled)
        return;
    m_filled = filled;
    update();
}

void Shape::setBorderColor(Long colour)
{
    if (colour == m_border)
        return;
    m_border = colour;
    update();
}

void Shape::setBorderWidth(int pixels)
{
    m_borderWidth = pixels;
    update();
}

void Shape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawShape(painter, m_filled ? QBrush(toQColor(m_fill)) : QBrush(Qt::NoBrush));
    paintFocusMark(painter, this);  // a shape that stands for a figure (the statistics' chart)
}

void Shape::drawShape(QPainter &painter, const QBrush &fill)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_borderWidth * viewScaleOf(this);
    const qreal inset = border / 2.0;
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (m_kind == Square || m_kind == Circle || m_kind == RoundedSquare) {
        const qreal side = qMin(area.width(), area.height());
        area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    painter.setBrush(fill);
    if (m_borderWidth > 0)
        painter.setPen(QPen(toQColor(m_border), border));
    else
        painter.setPen(Qt::NoPen);
    switch (m_kind) {
    case Rectangle:
    case Square:
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.drawRect(m_borderWidth > 0 ? area : QRectF(rect()));
        break;
    case Oval:
    case Circle:
        painter.drawEllipse(area);
        break;
    case RoundedRectangle:
    case RoundedSquare: {
        // Rounded corners of about a tenth of the shorter side, as the classic shapes drew them.
        const qreal radius = qMin(area.width(), area.height()) / 10.0 + 2;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    }
}

// ---- Line ----

Line::Line(QWidget *parent) : Control(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(int x1, int y1, int x2, int y2)
{
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
    // The widget covers the segment's bounding box, widened by the pen.
    const int pad = (m_lineWidth + 1) * kTwipsPerPixel;
    setTwipsGeometry(qMin(x1, x2) - pad, qMin(y1, y2) - pad, qAbs(x2 - x1) + 2 * pad, qAbs(y2 - y1) + 2 * pad);
    update();
}

void Line::setColor(Long colour)
{
    if (colour == m_colour)
        return;
    m_colour = colour;
    // Only the segment changes colour, not the margins of the box around it.
    update(segmentRect());
}

QLine Line::segment(const TwipsMapping &mapping) const
{
    const QPoint origin = geometry().topLeft();
    return QLine(mapping.point(m_x1, m_y1) - origin, mapping.point(m_x2, m_y2) - origin);
}

QRect Line::segmentRect() const
{
    const TwipsMapping mapping = twipsMappingFor(parentWidget());
    const QLine line = segment(mapping);
    const int pen = qCeil(m_lineWidth * mapping.scale);
    return QRect(line.p1(), line.p2()).normalized().adjusted(-pen, -pen, pen, pen);
}

void Line::setLineWidth(int pixels)
{
    m_lineWidth = pixels;
    setPoints(m_x1, m_y1, m_x2, m_y2);
}

std::optional<QRectF> straightStroke(const QLine &segment, qreal width)
{
    if (segment.p1() == segment.p2() || (segment.dx() != 0 && segment.dy() != 0))
        return std::nullopt;
    const QRectF along = QRectF(segment.p1(), segment.p2()).normalized();
    return segment.dx() == 0 ? along.adjusted(-width / 2, 0, width / 2, 0) : along.adjusted(0, -width / 2, 0, width / 2);
}

void Line::paintEvent(QPaintEvent *)
{
    // The bars' separators change colour on every tick of the drift; a fill draws them for a
    // fraction of what stroking the pen costs.
    QPainter painter(this);
    const TwipsMapping mapping = twipsMappingFor(parentWidget());
    const QLine line = segment(mapping);
    const qreal width = m_lineWidth * mapping.scale;
    if (const std::optional<QRectF> area = straightStroke(line, width)) {
        painter.fillRect(*area, toQColor(m_colour));
        return;
    }
    painter.setPen(QPen(toQColor(m_colour), width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(line);
}

// ---- Frame ----

Frame::Frame(QWidget *parent) : Control(parent)
{
    // As an opaque label: a filled frame covers all that lies beneath it.
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
}

void Frame::setBackColor(Long colour)
{
    if (colour == m_back)
        return;
    m_back = colour;
    update();
}

void Frame::setTransparent(bool transparent)
{
    m_transparent = transparent;
    setAttribute(Qt::WA_OpaquePaintEvent, !m_transparent);
    update();
}

void Frame::paintEvent(QPaintEvent *)
{
    if (m_transparent)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), toQColor(m_back));
}

// ---- Picture ----

Picture::Picture(QWidget *parent) : Control(parent) {}

void Picture::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    m_scaled = QPixmap();
    update();
}

// The picture smoothly scaled to the control's size, made once per picture and size: the
// screens repaint parts of their background many times a second (the colour drift) and a
// smooth scaling of the whole picture on each paint cost more than all the rest. Controls
// that show the same picture at the same size (the game screen's three) share one copy.
const QPixmap &Picture::scaledPicture()
{
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (!m_scaled.isNull() && m_scaled.size() == pixels)
        return m_scaled;
    const QString key = QStringLiteral("qx-picture-%1-%2x%3").arg(m_picture.cacheKey()).arg(pixels.width()).arg(pixels.height());
    if (!QPixmapCache::find(key, &m_scaled)) {
        m_scaled = m_picture.size() == pixels ? m_picture
                                              : m_picture.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QPixmapCache::insert(key, m_scaled);
    }
    m_scaled.setDevicePixelRatio(ratio);
    return m_scaled;
}

void Picture::paintEvent(QPaintEvent *event)
{
    if (m_picture.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    painter.drawPixmap(area, scaledPicture(), QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio));
}

}  // namespace qx

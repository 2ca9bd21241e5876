#include "ui/view_scale.h"

#include "core/view_scale.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/make_controls.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <cmath>

namespace qx {

namespace {

// Each window's view, found by its window on every paint and every colour change of a control:
// a hash lookup, where a dynamic property would first compare the name with every one of
// QWidget's declared properties.
QHash<const QWidget *, WindowView *> &viewsByWindow()
{
    static QHash<const QWidget *, WindowView *> views;
    return views;
}
const char *const kDesignFontProperty = "qxDesignFont";

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry(), inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

bool isFrameless(const QWidget *window)
{
    return window->windowFlags() & Qt::FramelessWindowHint;
}

}  // namespace

// ---- TwipsMapping ----

int TwipsMapping::length(int twips) const
{
    if (scale == 1.0)
        return twipsToPixels(twips);
    return int(std::lround(twips * scale / kTwipsPerPixel));
}

QPoint TwipsMapping::point(int x, int y) const
{
    return origin + QPoint(length(x), length(y));
}

QRect TwipsMapping::rect(int left, int top, int width, int height) const
{
    const QPoint topLeft = point(left, top), bottomRight = point(left + width, top + height);
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

TwipsMapping twipsMappingFor(const QWidget *parent)
{
    const WindowView *view = parent ? WindowView::of(parent) : nullptr;
    if (!view)
        return {};
    return {view->scale(), parent->isWindow() ? view->origin() : QPoint()};
}

double viewScaleOf(const QWidget *widget)
{
    const WindowView *view = WindowView::of(widget);
    return view ? view->scale() : 1.0;
}

// ---- WindowView ----

WindowView::WindowView(QWidget *window) : QObject(window), m_window(window)
{
    viewsByWindow().insert(window, this);
    // The fonts the screens set at design size and the window's own resizes arrive here.
    qApp->installEventFilter(this);
}

WindowView::~WindowView()
{
    viewsByWindow().remove(m_window);
}

WindowView *WindowView::of(const QWidget *widget)
{
    return widget ? viewsByWindow().value(widget->window()) : nullptr;
}

WindowView &WindowView::attach(QWidget *window)
{
    if (WindowView *view = of(window))
        return *view;
    return *new WindowView(window);
}

QSize WindowView::pixelsAt(double scale) const
{
    const TwipsMapping mapping{scale, {}};
    return {mapping.length(m_designTwips.width()), mapping.length(m_designTwips.height())};
}

QSize WindowView::designPixels() const
{
    return pixelsAt(1.0);
}

void WindowView::setDesignTwips(int width, int height)
{
    m_designTwips = QSize(width, height);
    layoutWindow(true);
}

void WindowView::setZoom(double zoom)
{
    m_zoom = zoom;
    if (!m_designTwips.isEmpty())
        layoutWindow(false);
}

bool WindowView::isFilling() const
{
    return m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

QRect WindowView::availableArea() const
{
    // A window opens on the screen of the window the player is using.
    const QWidget *active = QApplication::activeWindow();
    const QScreen *screen = active && active != m_window && !m_window->isVisible() ? active->screen() : m_window->screen();
    return screen ? screen->availableGeometry() : QRect(QPoint(), designPixels());
}

QMargins WindowView::frameMargins() const
{
    // Before the window manager has framed this window its frame is unknown; the other
    // windows of the game wear the same frame.
    if (isFrameless(m_window))
        return {};
    if (m_window->isVisible())
        return marginsOf(m_window);
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other != m_window && other->isVisible() && !isFrameless(other) && !marginsOf(other).isNull())
            return marginsOf(other);
    }
    return {};
}

void WindowView::setCompanion(QSize designPixels)
{
    m_companion = designPixels;
    if (!m_designTwips.isEmpty())
        layoutWindow(true);
}

double WindowView::pairScale(QSize room, const QMargins &frame, bool *below) const
{
    const QSize design = designPixels();
    // The companion wears a frame too, of the same margins, which do not grow with the scale:
    // they come off the room.
    const QSize framing(frame.left() + frame.right(), frame.top() + frame.bottom());
    const double under = fitScale(QSize(qMax(design.width(), m_companion.width()), design.height() + m_companion.height()),
                                  room - QSize(0, framing.height()));
    const double beside = fitScale(QSize(design.width() + m_companion.width(), qMax(design.height(), m_companion.height())),
                                   room - QSize(framing.width(), 0));
    // At the right where both hold the player's zoom (a wide screen keeps the inventor's
    // height), else the side that leaves the larger scale.
    *below = qMin(under, m_zoom) > qMin(beside, m_zoom);
    return qMax(under, beside);
}

double WindowView::largestScale() const
{
    if (isFilling())
        return fitScale(designPixels(), m_window->size());
    const QMargins frame = frameMargins();
    const QSize room = availableArea().size().shrunkBy(frame);
    bool below = true;
    return m_companion.isEmpty() ? fitScale(designPixels(), room) : pairScale(room, frame, &below);
}

void WindowView::layoutWindow(bool centre)
{
    if (!m_companion.isEmpty())
        pairScale(availableArea().size().shrunkBy(frameMargins()), frameMargins(), &m_companionBelow);
    const double scale = qMin(m_zoom, largestScale());
    if (isFilling()) {
        // A maximised window keeps its size; the design is centred in it.
        const QSize content = pixelsAt(scale);
        apply(scale, QPoint((m_window->width() - content.width()) / 2, (m_window->height() - content.height()) / 2));
        return;
    }
    const QSize size = pixelsAt(scale);
    m_requested = size;
    m_requestedScale = scale;
    m_window->setMinimumSize(size.boundedTo(pixelsAt(kViewSteps[0] / 100.0)));
    m_window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    apply(scale, QPoint());
    m_window->resize(size);

    // The whole frame inside the available area: centred when the window opens, otherwise
    // kept where it is as far as it fits.
    const QRect area = availableArea();
    const QMargins frame = frameMargins();
    QSize outer = size.grownBy(frame);
    // With a companion the pair is centred and kept on the screen; this window is its top
    // left part.
    if (!m_companion.isEmpty()) {
        const QSize companion = (QSizeF(m_companion) * scale).toSize().grownBy(frame);
        outer = m_companionBelow ? QSize(qMax(outer.width(), companion.width()), outer.height() + companion.height())
                                 : QSize(outer.width() + companion.width(), qMax(outer.height(), companion.height()));
    }
    QPoint topLeft = area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
    if (!centre && m_window->isVisible() && m_companion.isEmpty())
        topLeft = m_window->frameGeometry().center() - QPoint(outer.width() / 2, outer.height() / 2);
    topLeft.setX(qBound(area.left(), topLeft.x(), qMax(area.left(), area.right() + 1 - outer.width())));
    topLeft.setY(qBound(area.top(), topLeft.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
    m_window->move(topLeft);
}

void WindowView::windowResized(QSize size)
{
    double scale = m_requestedScale;
    if (size != m_requested) {
        // The largest step that fits; but a window made larger never draws its design smaller
        // than it was, and a maximised one at least as large as it fits (a window fitted
        // between two steps keeps that scale when maximised).
        const double fit = fitScale(designPixels(), size);
        const double kept = isFilling() ? qMin(m_requestedScale, fit) : m_requestedScale;
        scale = stepAtOrBelow(fit) / 100.0;
        if (kept > scale && kept <= fit)
            scale = kept;
        if (!isFilling()) {
            m_requested = size;
            m_requestedScale = scale;
            if (scale != m_zoom) {
                m_zoom = scale;
                Q_EMIT zoomChosen(scale);
            }
        }
    }
    const QSize content = pixelsAt(scale);
    apply(scale, QPoint(qMax(0, (size.width() - content.width()) / 2), qMax(0, (size.height() - content.height()) / 2)));
}

void WindowView::checkFrame()
{
    // The window manager frames a window after it is shown: once its frame is known, a
    // window whose frame leaves the available area is fitted again.
    if (m_frameChecked || isFilling() || marginsOf(m_window).isNull())
        return;
    m_frameChecked = true;
    if (!availableArea().contains(m_window->frameGeometry()))
        layoutWindow(false);
}

void WindowView::apply(double scale, QPoint origin)
{
    if (scale == m_scale && origin == m_origin)
        return;
    const bool rescaled = scale != m_scale;
    m_scale = scale;
    m_origin = origin;
    for (QWidget *widget : m_window->findChildren<QWidget *>()) {
        if (widget->window() != m_window)
            continue;
        if (auto *control = qobject_cast<Control *>(widget))
            control->applyViewScale();
        else
            replaceTwips(widget);
    }
    if (rescaled) {
        scaleFont(m_window);
        for (QWidget *widget : m_window->findChildren<QWidget *>())
            if (widget->window() == m_window)
                scaleFont(widget);
    }
    m_window->update();
}

void WindowView::scaleFont(QWidget *widget)
{
    QVariant design = widget->property(kDesignFontProperty);
    if (!design.isValid()) {
        // A widget that inherits its font follows its parent; at scale 1 nothing changes.
        if ((!widget->testAttribute(Qt::WA_SetFont) && widget != m_window) || m_scale == 1.0)
            return;
        design = widget->font();
        widget->setProperty(kDesignFontProperty, design);
    }
    m_settingFont = true;
    widget->setFont(scaledFont(design.value<QFont>(), m_scale));
    m_settingFont = false;
}

void WindowView::fontChanged(QWidget *widget)
{
    // A font the screen sets is a design font: it is kept and drawn at the window's scale.
    if (m_settingFont || !widget->testAttribute(Qt::WA_SetFont))
        return;
    const QVariant design = widget->property(kDesignFontProperty);
    if (design.isValid() && widget->font() == scaledFont(design.value<QFont>(), m_scale))
        return;  // the same font, passed down again from a parent
    if (!design.isValid() && m_scale == 1.0)
        return;
    widget->setProperty(kDesignFontProperty, QVariant::fromValue(widget->font()));
    scaleFont(widget);
}

bool WindowView::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && widget->window() == m_window)
            fontChanged(widget);
        break;
    case QEvent::Resize:
        if (watched == m_window && !m_designTwips.isEmpty())
            windowResized(m_window->size());  // the event's own size can be an older one
        break;
    case QEvent::Show:
    case QEvent::Move:
        if (watched == m_window && m_window->isVisible())
            checkFrame();
        break;
    case QEvent::Hide:
        if (watched == m_window)
            m_frameChecked = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qx

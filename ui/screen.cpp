#include "ui/screen.h"

#include "core/view_scale.h"
#include "ui/accessibility.h"
#include "ui/captions.h"
#include "ui/controls.h"
#include "ui/view_scale.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

namespace qx {

Screen::Screen(WindowHost &host, SharedState &state, Platform &platform, ScreenId id)
    : QWidget(nullptr), m_host(host), m_state(state), m_platform(platform), m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    installAccessibility();
    // Keys reach the screen before its controls, wherever the focus is.
    qApp->installEventFilter(this);
    WindowView &view = WindowView::attach(this);
    view.setZoom(initialZoom());
    connect(&view, &WindowView::zoomChosen, this, &Screen::shareZoom);
}

double Screen::initialZoom()
{
    // The zoom of the screens already open, or the remembered one when this is the first.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *other = qobject_cast<Screen *>(window);
        if (other && other != this && &other->m_host == &m_host && !other->m_unloading)
            if (const WindowView *view = WindowView::of(other))
                return view->zoom();
    }
    return readViewScale(state().path(kViewScaleFile)) / 100.0;
}

void Screen::shareZoom(double zoom)
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        auto *screen = qobject_cast<Screen *>(window);
        if (screen && &screen->m_host == &m_host && !screen->m_unloading)
            if (WindowView *view = WindowView::of(screen); view && view->zoom() != zoom)
                view->setZoom(zoom);
    }
    // A scale that cannot be written is still the one of this run's open screens.
    writeViewScale(state().path(kViewScaleFile), int(std::lround(zoom * 100)));
}

bool Screen::zoomKey(const QKeyEvent *key)
{
    // Ctrl with +, - or 0; Shift may be needed to type "+", and the keypad's keys count.
    const Qt::KeyboardModifiers chord = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if (chord != Qt::ControlModifier)
        return false;
    const WindowView *view = WindowView::of(this);
    if (!view)
        return false;
    int percent = 0;
    switch (key->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        percent = stepAbove(view->scale());
        // A step the screen cannot hold is not taken: the window would leave the screen.
        if (percent / 100.0 > view->largestScale() + 1e-9)
            percent = 0;
        break;
    case Qt::Key_Minus:
    case Qt::Key_Underscore:
        percent = stepBelow(view->scale());
        break;
    case Qt::Key_0:
        percent = kDefaultViewPercent;
        break;
    default:
        return false;
    }
    if (percent > 0)
        shareZoom(percent / 100.0);
    return true;
}

Screen::~Screen()
{
    m_host.forget(this);
}

bool Screen::handOverTo(ScreenId id)
{
    m_host.showScreen(id);
    Screen *next = m_host.screen(id);
    if (!next)
        return false;
    next->setBackgroundPicture(backgroundPicture());
    unload();
    return true;
}

void Screen::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    beforeUnload();
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    m_host.forget(this);
    hide();
    deleteLater();
}

QPixmap Screen::backgroundPicture() const
{
    return {};
}

void Screen::tabBetweenInputsOnly()
{
    m_inputsOnly = true;
    setButtonsInTabChain(false);
}

void Screen::setButtonsInTabChain(bool in)
{
    for (Control *control : findChildren<Control *>()) {
        const AccessibleRole role = accessibleRole(control);
        const bool button = role == AccessibleRole::Button || role == AccessibleRole::CheckBox
            || role == AccessibleRole::Choice;
        control->setFocusPolicy(in && button ? Qt::TabFocus : Qt::NoFocus);
    }
}

void Screen::setBackColor(Long colour)
{
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(colour));
    setPalette(colours);
    setAutoFillBackground(true);
}

bool Screen::formKeyDown(QKeyEvent *)
{
    return false;
}

bool Screen::formKeyPress(QKeyEvent *)
{
    return false;
}

void Screen::applyEnglishCaptions()
{
    WidgetCaptions target(this);
    eEnglishCaptions(state(), target, m_id);
    nameInputsByToolTip(this);
}

void Screen::setInputHolder(QWidget *holder)
{
    m_inputHolder = holder;
}

bool Screen::heldInput(QObject *watched, const QEvent *event)
{
    if (!m_inputHolder || !watched->isWidgetType() || static_cast<QWidget *>(watched)->window() != this)
        return false;
    switch (event->type()) {
    case QEvent::WindowActivate:
        if (watched == this && m_inputHolder->isVisible())
            m_inputHolder->activateWindow();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::InputMethod:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
        return true;
    default:
        return false;
    }
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    if (heldInput(watched, event))
        return true;
    const bool committed = event->type() == QEvent::InputMethod;
    if ((event->type() != QEvent::KeyPress && !committed) || m_unloading || !isEnabled())
        return QWidget::eventFilter(watched, event);
    auto *widget = qobject_cast<QWidget *>(watched);
    // Only keys meant for this window, seen once: at the widget the window delivers keys to,
    // its focus child (also while the window is not the active one) or the window itself.
    if (!widget || widget->window() != this || (widget != this && widget != focusWidget()))
        return QWidget::eventFilter(watched, event);
    if (committed)
        return typeCommittedText(widget, static_cast<QInputMethodEvent *>(event));
    auto *key = static_cast<QKeyEvent *>(event);
    if (zoomKey(key))
        return true;
    // Tab and Shift+Tab move the focus between the label-buttons, and once they have, Space
    // presses the one that has it; the screens' own keys never used them.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
        // Decided at each Tab: a screen reader may have started after the screen opened.
        if (m_inputsOnly)
            setButtonsInTabChain(QAccessible::isActive());
        return QWidget::eventFilter(watched, event);
    }
    if (pressFocusedButton(focusWidget(), key))
        return true;
    if (formKeyDown(key))
        return true;
    if (!key->text().isEmpty() && formKeyPress(key))
        return true;
    if (enterPressesFocusedButton(focusWidget(), key))
        return true;
    return QWidget::eventFilter(watched, event);
}

// A dead key (á on a Spanish layout), a compose sequence or an input method's window gives
// its characters as committed text, not as key presses, and would pass every key filter of
// the screens. So each committed character is typed as the key press it stands for: the
// form's handlers see it as they see a typed key, and what they let through reaches the
// control as typed text. The rest of the event (the text being composed) goes on as it came.
bool Screen::typeCommittedText(QWidget *target, const QInputMethodEvent *event)
{
    const QString committed = event->commitString();
    if (committed.isEmpty())
        return false;
    QInputMethodEvent composing(event->preeditString(), event->attributes());
    composing.setCommitString(QString(), event->replacementStart(), event->replacementLength());
    QCoreApplication::sendEvent(target, &composing);
    for (qsizetype i = 0; i < committed.size(); ++i) {
        QString one(committed.at(i));
        if (committed.at(i).isHighSurrogate() && i + 1 < committed.size())
            one += committed.at(++i);
        // The key code a keyboard gives such a character: its capital, as for Á or Ñ.
        const int code = one.size() == 1 ? one.at(0).toUpper().unicode() : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier, one);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, code, Qt::NoModifier, one);
        QCoreApplication::sendEvent(target, &release);
        // A handler may have closed the screen; the characters left have nowhere to go.
        if (m_unloading)
            break;
    }
    return true;
}

void Screen::closeEvent(QCloseEvent *event)
{
    // Closing the window by the window manager unloads the screen as the close commands do.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        unload();
}

// The picture that lies under the whole design: a picture placed at the window's top left.
static const Picture *backgroundOf(const QWidget *window)
{
    for (const QObject *child : window->children()) {
        const auto *picture = qobject_cast<const Picture *>(child);
        if (picture && picture->isVisible() && picture->left() == 0 && picture->top() == 0 && !picture->picture().isNull())
            return picture;
    }
    return nullptr;
}

void Screen::paintEvent(QPaintEvent *)
{
    const WindowView *view = WindowView::of(this);
    const Picture *background = backgroundOf(this);
    if (!view || !background)
        return;  // the window's colour fills any margin
    const QRect content(view->origin(), view->contentSize());
    if (content.contains(rect()))
        return;
    // The design's part of the picture, as the picture control draws it, and mirrored copies
    // of it that continue it across each edge of the design without a seam.
    const QSize size = content.size(), drawn = background->size();
    const qint64 key = background->picture().cacheKey() ^ (qint64(size.width()) << 48) ^ (qint64(size.height()) << 32)
                       ^ (qint64(drawn.width()) << 16) ^ drawn.height();
    if (key != m_marginKey || m_marginTile.isNull()) {
        const QImage face = background->picture()
                                .toImage()
                                .scaled(drawn, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .copy(QRect(QPoint(), size));
        QImage tile(size * 2, QImage::Format_RGB32);
        QPainter tiles(&tile);
        tiles.drawImage(0, 0, face);
        tiles.drawImage(size.width(), 0, face.mirrored(true, false));
        tiles.drawImage(0, size.height(), face.mirrored(false, true));
        tiles.drawImage(size.width(), size.height(), face.mirrored(true, true));
        tiles.end();
        m_marginTile = QPixmap::fromImage(tile);
        m_marginKey = key;
    }
    QPainter painter(this);
    painter.setClipRegion(QRegion(rect()).subtracted(content));
    QBrush brush(m_marginTile);
    brush.setTransform(QTransform::fromTranslate(content.left(), content.top()));
    painter.fillRect(rect(), brush);
}

}  // namespace qx

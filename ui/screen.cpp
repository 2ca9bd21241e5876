#include "ui/screen.h"

#include "app/program.h"
#include "ui/captions.h"
#include "ui/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTimer>

namespace qx {

Screen::Screen(Program &program, ScreenId id) : QWidget(nullptr), m_program(program), m_id(id)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Keys reach the screen before its controls, wherever the focus is.
    qApp->installEventFilter(this);
}

Screen::~Screen()
{
    m_program.forget(this);
}

SharedState &Screen::state()
{
    return m_program.state();
}

Platform &Screen::platform()
{
    return m_program.platform();
}

void Screen::unload()
{
    if (m_unloading)
        return;
    m_unloading = true;
    beforeUnload();
    for (QTimer *timer : findChildren<QTimer *>())
        timer->stop();
    m_program.forget(this);
    hide();
    deleteLater();
}

QPixmap Screen::backgroundPicture() const
{
    return {};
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
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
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
    if (formKeyDown(key))
        return true;
    if (!key->text().isEmpty() && formKeyPress(key))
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

}  // namespace qx

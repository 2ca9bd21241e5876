#include "ui/text_window.h"

#include "core/spoken.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/view_scale.h"

#include <QKeySequence>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace qx {

namespace {

// The design size, in pixels at scale 1: about as wide as the inventor, a screenful of lines.
constexpr int kWidth = 720;
constexpr int kHeight = 520;
constexpr int kBand = 16;
constexpr double kPoints = 12;

}  // namespace

TextWindow *TextWindow::show(QWidget *owner, const QString &name, const QString &title, const QString &text,
                             Long frameColour)
{
    auto *window = owner->findChild<TextWindow *>(name, Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new TextWindow(owner, title, text, frameColour);
        window->setObjectName(name);
        // Over the middle of the window it came from, as the game's other windows open.
        window->move(owner->geometry().center() - window->rect().center());
    }
    window->QWidget::show();
    window->raise();
    window->activateWindow();
    return window;
}

TextWindow::TextWindow(QWidget *owner, const QString &title, const QString &text, Long frameColour)
    : QWidget(owner, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    // Drawn at the scale of the window it came from, so a zoomed game gets a zoomed manual.
    const double scale = viewScaleOf(owner);
    resize(int(kWidth * scale), int(kHeight * scale));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(frameColour));
    setPalette(colours);
    setAutoFillBackground(true);

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtText"));
    m_text->setReadOnly(true);
    m_text->setFrameShape(QFrame::NoFrame);
    m_text->setFont(scaledFont(screenFont(kRoundedFamily, kPoints), scale));
    m_text->setStyleSheet(QStringLiteral("QPlainTextEdit { background: white; color: rgb(0, 0, 64); }"));
    m_text->setPlainText(text);
    // A caret the arrows move, so that a screen reader reads the text line by line (a plain
    // read-only box only scrolled, and Orca could read it with flat review alone).
    m_text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // The title's separator is said as a pause, not as "vertical bar" (the titles hold no
    // figures, whose words would depend on the language).
    setAccessibleName(spokenText(title, false));
    m_text->setAccessibleName(accessibleName());

    auto *layout = new QVBoxLayout(this);
    const int band = int(kBand * scale);
    layout->setContentsMargins(band, band, band, band);
    layout->addWidget(m_text);

    // Esc closes from wherever the keys arrive in the window (the text keeps the focus).
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

}  // namespace qx

#include "ui/board_preview.h"

#include "core/game_rules.h"
#include "core/screen_limits.h"
#include "core/spoken.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/fonts.h"
#include "ui/view_scale.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace qx {

namespace {

// The board frame of the game: 14 slots of 600 twips with the first at 120, three rows of 720.
constexpr int kBoardWidth = 120 + 600 * kSlotsPerRow;
constexpr int kBoardHeight = 720 * 2 + kSlotSize + 120;
constexpr int kUnderline = 480;  // the underline's offset in a slot, as on the game's board
constexpr double kBoardPoints = 20.25;
constexpr int kBand = 12;
const QColor kPale(170, 170, 170);

}  // namespace

BoardPreview::BoardPreview(QWidget *parent, bool english) : QWidget(parent), m_english(english)
{
    setObjectName(QStringLiteral("boardPreview"));
    setAccessibleDescription(english ? QStringLiteral("board preview") : QStringLiteral("vista previa del tablero"));
    setFocusPolicy(Qt::NoFocus);
    setPlan(planPhrase(QString()));
}

void BoardPreview::setPlan(const BoardPlan &plan)
{
    m_plan = plan;
    // The cells as the game's board reads them when a game starts: a letter to find unread,
    // a mark as itself, a blank as a blank.
    QStringList cells;
    for (const BoardSlot &slot : plan.cells) {
        if (slot.kind == SlotKind::Blank)
            cells << QStringLiteral(" ");
        else
            cells << (slot.kind == SlotKind::Given ? QString(slot.character) : QString());
    }
    setAccessibleName(boardReading(cells, 0, plan.letterCount, m_english));
    update();
}

void BoardPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Qt::white);
    // The board's twips fill the widget's width, as the game's frame would at this scale.
    const double perTwip = double(width()) / kBoardWidth;
    auto px = [perTwip](int twips) { return int(twips * perTwip + 0.5); };
    QFont font = screenFont(kRoundedFamily, kBoardPoints);
    font.setPixelSize(std::max(1, px(kSlotSize * 2 / 3)));
    painter.setFont(font);
    for (int k = 1; k <= m_plan.cells.size(); ++k) {
        const BoardSlot &slot = m_plan.cells.at(k - 1);
        if (slot.kind == SlotKind::Blank)
            continue;
        const QRect cell(px(slotLeft(k)), px(slotTop(k)), px(slotLeft(k) + kSlotSize) - px(slotLeft(k)),
                         px(slotTop(k) + kSlotSize) - px(slotTop(k)));
        if (slot.kind == SlotKind::Letter) {
            painter.setPen(QPen(Qt::black, std::max(1, px(30))));
            const int y = px(slotTop(k) + kUnderline);
            painter.drawLine(cell.left(), y, cell.right(), y);
            painter.setPen(kPale);
        } else {
            painter.setPen(Qt::black);
        }
        painter.drawText(cell, Qt::AlignCenter, QString(slot.character));
    }
}

BoardPreviewWindow::BoardPreviewWindow(QWidget *owner, const SharedState &state)
    : QWidget(owner, Qt::Tool | Qt::WindowDoesNotAcceptFocus), m_english(state.gEnglish)
{
    setObjectName(QStringLiteral("frmBoardPreview"));
    setWindowTitle(state.eLang(QStringLiteral("Quorvix | Vista previa"), QStringLiteral("Quorvix | Preview")));
    setAccessibleName(spokenText(windowTitle(), state.gEnglish));
    // The inventor keeps the keyboard: the preview only shows what is typed there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, toQColor(state.gColorBase));
    colours.setColor(QPalette::WindowText, Qt::white);
    setPalette(colours);
    setAutoFillBackground(true);

    m_board = new BoardPreview(this, m_english);
    setAccessibleRole(m_board, AccessibleRole::Text);
    m_warning = new QLabel(this);
    m_warning->setObjectName(QStringLiteral("lblWarning"));
    m_warning->setStyleSheet(QStringLiteral("QLabel { color: rgb(255, 230, 0); }"));
    m_keys = new QLabel(this);
    m_keys->setObjectName(QStringLiteral("lblKeys"));
    m_keys->setWordWrap(true);
    m_keys->setText(state.eLang(
        QString::fromUtf8("Ctrl+O abrir un tema · Ctrl+S guardar · Ctrl+Mayús+S guardar como tema nuevo · "
                          "Ctrl+Supr llevar el tema a la papelera · en la lista: F2 cambiar la frase, "
                          "Alt+↑/↓ moverla, Supr quitarla"),
        QString::fromUtf8("Ctrl+O open a topic · Ctrl+S save · Ctrl+Shift+S save as a new topic · "
                          "Ctrl+Del move the topic to the trash · in the list: F2 change the phrase, "
                          "Alt+↑/↓ move it, Del remove it")));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_board);
    layout->addWidget(m_warning);
    layout->addWidget(m_keys);
    // The owner's view fits and places the two windows together, from this one's size at
    // scale 1 (a line of warning included, so that a warning never makes it taller).
    m_warning->setText(QStringLiteral("W"));
    setScale(1.0);
    const QSize design = sizeHint() + QSize(2, 2);  // the layout's spacing, which does not scale
    m_warning->clear();
    if (WindowView *view = WindowView::of(owner))
        view->setCompanion(design);
    applyScale();
    owner->installEventFilter(this);
    showPhrase(QString());
}

void BoardPreviewWindow::applyScale()
{
    const double scale = viewScaleOf(parentWidget());
    if (scale != m_scale)
        setScale(scale);
}

void BoardPreviewWindow::setScale(double scale)
{
    m_scale = scale;
    m_board->setFixedSize(int(kBoardWidth * scale / kTwipsPerPixel), int(kBoardHeight * scale / kTwipsPerPixel));
    m_warning->setFont(scaledFont(screenFont(kRoundedFamily, 12), scale));
    m_keys->setFont(scaledFont(screenFont(kRoundedFamily, 9.75), scale));
    const int band = int(kBand * scale);
    layout()->setContentsMargins(band, band, band, band);
    // The keys' text wraps within the board's width, not the other way round.
    m_keys->setFixedWidth(m_board->width());
    adjustSize();
}

bool BoardPreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::Move)) {
        applyScale();
        if (isVisible())
            placeBesideOwner();
    }
    return QWidget::eventFilter(watched, event);
}

void BoardPreviewWindow::showPhrase(const QString &phrase)
{
    const BoardPlan plan = planPhrase(phrase);
    m_board->setPlan(plan);
    const QString warning = phrase.trimmed().isEmpty() ? QString() : phraseWarningText(phraseWarning(plan), m_english);
    // Said when it appears (a reader heard it only on coming back to the label), and once:
    // the same warning stays unsaid while the phrase is edited further.
    if (!warning.isEmpty() && warning != m_warning->text())
        announce(parentWidget(), warning);
    m_warning->setText(warning);
    m_warning->setAccessibleName(warning);
}

void BoardPreviewWindow::placeBesideOwner()
{
    QWidget *owner = parentWidget();
    adjustSize();
    const QRect frame = owner->frameGeometry();
    // The owner's view has sized and placed the two together: this one goes on the side it
    // left room on (at the right on a large screen, below on a small one).
    const WindowView *view = WindowView::of(owner);
    const bool below = !view || view->companionBelow();
    const QPoint at = below ? QPoint(frame.left(), frame.bottom() + 1) : QPoint(frame.right() + 1, frame.top());
    const QScreen *screen = owner->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(at, size());
    // Its frame is the owner's (a window manager frames the two alike).
    const QSize outer = size() + (frame.size() - owner->size());
    move(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - outer.width())),
         qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - outer.height())));
}

}  // namespace qx

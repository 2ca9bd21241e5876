#include "ui/line_edit_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace qx {

namespace {

// The text interface of a text box, read from the box as it is now: a QLineEdit, or the one
// inside a spin box (Qt's spin box answers through a line edit interface of Qt's own, with the
// same endless word search).
class BoxText : public QAccessibleTextInterface {
public:
    explicit BoxText(QLineEdit *box) : m_box(box) {}

    QLineEdit *box() const { return m_box; }
    // What the box shows: a password box is read as its dots.
    QString shown() const
    {
        if (!m_box)
            return {};
        return m_box->echoMode() == QLineEdit::Normal ? m_box->text() : m_box->displayText();
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && m_box && m_box->hasSelectedText()) {
            *start = m_box->selectionStart();
            *end = m_box->selectionEnd();
        }
    }
    int selectionCount() const override { return m_box && m_box->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0 && m_box)
            m_box->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0 && m_box)
            m_box->setSelection(start, end - start);
    }
    int cursorPosition() const override { return m_box ? m_box->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (m_box)
            m_box->setCursorPosition(position);
    }
    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }

    QRect characterRect(int offset) const override
    {
        if (!m_box)
            return {};
        const QFontMetrics metrics = m_box->fontMetrics();
        const QString text = shown();
        const QRect inside = m_box->contentsRect().marginsRemoved(m_box->textMargins());
        const int x = inside.left() + metrics.horizontalAdvance(text.left(offset));
        const int width = offset >= 0 && offset < text.size() ? metrics.horizontalAdvance(text.at(offset)) : 1;
        const QRect local(x, inside.center().y() - metrics.height() / 2, width, metrics.height());
        return QRect(m_box->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return m_box ? m_box->cursorPositionAt(m_box->mapFromGlobal(point)) : -1;
    }
    void scrollToSubstring(int start, int) override { setCursorPosition(start); }
    // A box has one look throughout: its whole text is one run. (Qt 6.4's line edit answered
    // an empty run at every offset, and Orca, joining the runs, read a box one letter short:
    // "EL SOL" as "EL SO".)
    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        offset = place(offset);
        if (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary)
            return itemAt(offset, boundary == QAccessible::WordBoundary ? QTextBoundaryFinder::Word
                                                                         : QTextBoundaryFinder::Sentence,
                          start, end);
        return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(place(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int *start, int *end) const override
    {
        return QAccessibleTextInterface::textAfterOffset(place(offset), boundary, start, end);
    }

private:
    // The offset a reader means: -2 is the caret, -1 the end of the text.
    int place(int offset) const { return offset == -2 ? cursorPosition() : offset == -1 ? characterCount() : offset; }

    // The word or sentence that holds offset: from the last edge of an item (its start or its
    // end) at or before offset to the next edge after it. Qt 6.4's own search runs off the
    // text whenever it finds no edge on one side, at the end of the text or at offset 0 of a
    // text that starts with a sign ("(NINGÚN TEMA)", "¿QUIÉN?"), and then never returns: the
    // game hung with the reader waiting. At the end of the text (or past it) the item is the
    // last one, the place of the caret after typing.
    QString itemAt(int offset, QTextBoundaryFinder::BoundaryType type, int *start, int *end) const
    {
        const QString text = shown();
        const int count = int(text.size());
        *start = *end = -1;
        if (offset < 0 || count == 0)
            return {};
        QTextBoundaryFinder finder(type, text);
        const auto atEdge = [&finder] {
            return (finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem)) != 0;
        };
        int from = std::min(offset, count - 1);
        finder.setPosition(from);
        while (from > 0 && !atEdge())
            from = std::max(int(finder.toPreviousBoundary()), 0);
        int to = count;
        finder.setPosition(from);
        for (int next = int(finder.toNextBoundary()); next > 0 && next < count; next = int(finder.toNextBoundary())) {
            if (atEdge()) {
                to = next;
                break;
            }
        }
        *start = from;
        *end = to;
        return text.mid(from, to - from);
    }

    QPointer<QLineEdit> m_box;
};

// A widget read as a text box: its text interface and its value are the box's.
class BoxAccessible : public QAccessibleWidget, public BoxText {
public:
    BoxAccessible(QWidget *widget, QAccessible::Role role, QLineEdit *box) : QAccessibleWidget(widget, role), BoxText(box) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return shown();
        return QAccessibleWidget::text(t);
    }
};

class LineEditAccessible : public BoxAccessible {
public:
    explicit LineEditAccessible(QLineEdit *box) : BoxAccessible(box, QAccessible::EditableText, box) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        s.passwordEdit = box()->echoMode() != QLineEdit::Normal;
        return s;
    }
};

// A spin box (the host window's port and seconds): its number as a value, its text as the box
// inside it reads it.
class SpinBoxAccessible : public BoxAccessible, public QAccessibleValueInterface {
public:
    SpinBoxAccessible(QSpinBox *spin, QLineEdit *box) : BoxAccessible(spin, QAccessible::SpinBox, box) {}

    QSpinBox *spin() const { return static_cast<QSpinBox *>(widget()); }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return BoxAccessible::interface_cast(type);
    }

    QVariant currentValue() const override { return spin()->value(); }
    void setCurrentValue(const QVariant &value) override { spin()->setValue(value.toInt()); }
    QVariant maximumValue() const override { return spin()->maximum(); }
    QVariant minimumValue() const override { return spin()->minimum(); }
    QVariant minimumStepSize() const override { return spin()->singleStep(); }
};

}  // namespace

QAccessibleInterface *lineEditAccessible(QObject *object)
{
    if (auto *box = qobject_cast<QLineEdit *>(object))
        return new LineEditAccessible(box);
    if (auto *spin = qobject_cast<QSpinBox *>(object)) {
        // Qt names the box inside every spin box so.
        if (auto *box = spin->findChild<QLineEdit *>(QStringLiteral("qt_spinbox_lineedit"), Qt::FindDirectChildrenOnly))
            return new SpinBoxAccessible(spin, box);
    }
    return nullptr;
}

}  // namespace qx

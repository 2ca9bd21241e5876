/*
 * Puts caption text, tooltips and the title on a window's controls, looking each one up by object
 * name at every call.
 */
#include "ui/captions.h"

#include "ui/controls.h"

namespace qx {

QString controlName(const QString &name, int index)
{
    // Index 0 is a real element, giving "lblOption(0)"; only a negative index leaves the name
    // bare.
    return index < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(index);
}

QWidget *WidgetCaptions::find(const QString &control) const
{
    // The search covers nested children too. Where asserts are compiled out a missing name yields
    // null, so callers check before use.
    auto *widget = m_window->findChild<QWidget *>(control);
    // A missing control is a mistake in a caption table, not something a player can cause.
    Q_ASSERT_X(widget, "WidgetCaptions", qPrintable(control));
    return widget;
}

void WidgetCaptions::setCaption(const QString &control, const QString &text)
{
    QWidget *widget = find(control);
    // Labels come first because their setter also drops the cached fit and image and notifies
    // screen readers.
    if (auto *label = qobject_cast<Label *>(widget))
        label->setCaption(text);
    else if (widget)
        widget->setProperty("text", text);
}

void WidgetCaptions::setToolTip(const QString &control, const QString &text)
{
    if (QWidget *widget = find(control))
        widget->setToolTip(text);
}

QString WidgetCaptions::toolTip(const QString &control) const
{
    const QWidget *widget = find(control);
    return widget ? widget->toolTip() : QString();
}

void WidgetCaptions::setTitle(const QString &text)
{
    m_window->setWindowTitle(text);
}

}  // namespace qx

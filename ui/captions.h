#pragma once

#include "core/screens.h"

#include <QWidget>

namespace qx {

// Applies English caption rows to a screen whose controls carry their names as objectName
// ("lblOption(0)"). Label captions go through Label::setCaption; other widgets with a text
// property (buttons, frames) get it set by property.
class WidgetCaptions : public CaptionTarget {
public:
    explicit WidgetCaptions(QWidget *window) : m_window(window) {}

    void setCaption(const QString &control, const QString &text) override;
    void setToolTip(const QString &control, const QString &text) override;
    QString toolTip(const QString &control) const override;
    void setTitle(const QString &text) override;

private:
    QWidget *find(const QString &control) const;
    QWidget *m_window;
};

// Names a control so that caption rows, tests and screenshots can find it: "name" or "name(i)".
QString controlName(const QString &name, int index = -1);

}  // namespace qx

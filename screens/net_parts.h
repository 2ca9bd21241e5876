#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

// The pieces the two network screens share: a coloured bar that is a button (for the mouse,
// the keys and a screen reader) and a text box in the rounded font.

namespace qx {

class Label;
class Screen;

// The bar's caption label; its face turns green while pressed.
Label *makeBarButton(Screen *screen, const QString &name, const QString &caption, const QString &toolTip,
                     const QRect &twips, std::function<void()> onClick);
// A text box named by its tooltip for screen readers.
QLineEdit *makeNetTextBox(Screen *screen, const QString &name, const QString &toolTip, const QRect &twips, int maxLength);

}  // namespace qx

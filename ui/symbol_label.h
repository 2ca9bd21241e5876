#pragma once

#include "ui/controls.h"

namespace qx {

// A label whose caption is a character of a symbol font the screens were designed with
// (Webdings "U" loudspeaker, "V" muted loudspeaker; Wingdings "ß" left arrow; Webdings "a"
// check mark). No Linux machine has those fonts, so the caption stays the value the rules read
// and compare, and the symbol is painted in the label's ink instead of the letter.
class SymbolLabel : public Label {
    Q_OBJECT
public:
    explicit SymbolLabel(QWidget *parent, const QString &caption = QString());

protected:
    void drawCaption(QPainter &painter) override;
};

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QWidget>

class QPlainTextEdit;

namespace qx {

// A window of the game that shows a text to read: read-only, scrollable, in the screens'
// rounded font on a band of the base colour, closed by Esc or its close box. Help shows the
// manual in it when nothing on the desktop opens a text file. It belongs to the window that
// opened it (it closes with it) and is destroyed when closed.
class TextWindow : public QWidget {
    Q_OBJECT
public:
    // The owner's window of this name, raised, or a new one when it has none.
    static TextWindow *show(QWidget *owner, const QString &name, const QString &title, const QString &text,
                            Long frameColour);

    QPlainTextEdit *text() const { return m_text; }

private:
    TextWindow(QWidget *owner, const QString &title, const QString &text, Long frameColour);

    QPlainTextEdit *m_text = nullptr;
};

}  // namespace qx

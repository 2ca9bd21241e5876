#pragma once

#include <QString>

class QKeyEvent;
class QLineEdit;
class QPainter;
class QWidget;

// How the screens reach a screen reader (Qt's accessibility, which is AT-SPI on Linux). The
// controls are painted labels, shapes and lines, which Qt would show as hundreds of unnamed
// panes; a factory gives each of our controls its own accessible interface instead:
// - a label that shows a caption is a text named by its caption;
// - a label-button is a push button that Tab reaches, named by its caption label or by the
//   name a screen gives it, whose press action does what a left click does;
// - captionless labels, shapes, lines and pictures are decoration and stay out of the tree;
//   frames only group controls on the screen, so their children stand in their place.
// The screens only give names in the game's language and say what changed.

namespace qx {

class Control;
class Label;

enum class AccessibleRole {
    Auto,         // by the kind of control, as above
    Decoration,   // out of the tree, with everything inside it
    PassThrough,  // not in the tree itself; its children are its parent's
    Text,         // a named text (a label, the board)
    Button,       // a push button with a press action
    CheckBox,     // a button whose check mark label says whether it is ticked
    Choice,       // one of several buttons of which one is chosen (a radio button)
    Group,        // a named group of controls (the keyboard)
};

// Installs the factory; done by the first screen, harmless to repeat.
void installAccessibility();

void setAccessibleRole(QWidget *widget, AccessibleRole role);
// The role in force (Auto resolved by the kind of control).
AccessibleRole accessibleRole(const QWidget *widget);

// A label-button: a push button that Tab reaches, named by name or, when name is empty, by
// the live caption of caption (the label that shows it; a painted symbol by its tooltip), or
// without a caption label by its tooltip. The caption label itself leaves the tree when it is
// another control than the button.
void makeAccessibleButton(Control *button, Label *caption, const QString &name = QString());
// A check row: as a button, ticked while mark shows a caption.
void makeAccessibleCheck(Control *button, Label *caption, Label *mark);

// One of a set of choices (the settings' design squares): a radio button, checked while
// setAccessibleChosen says so.
void makeAccessibleChoice(Control *button, Label *caption);
void setAccessibleChosen(QWidget *choice, bool chosen);

// The key that presses a control or does what it stands for, given to a screen reader as the
// press action's key binding and the control's accelerator ("C", "F5").
void setAccessibleShortcut(QWidget *control, const QString &key);

// Does what a left click on the control does: press, release and click at its centre.
void pressControl(Control *control);
// Space presses the label-button that has the focus, from the first key while a screen reader
// is on, otherwise once Tab was used in its window; true when it did.
bool pressFocusedButton(QWidget *focused, const QKeyEvent *key);
// Enter does the same on a screen whose own keys leave Enter free (the screens that give Enter
// a meaning keep it); true when it pressed.
bool enterPressesFocusedButton(QWidget *focused, const QKeyEvent *key);

// Says message through window's announcer, a notification in its tree that is shown again
// with each message: Qt 6.4 has no announcement event, and screen readers present a
// notification when it is shown, whichever control has the focus. The same text goes to the
// screen's platform to be said aloud (Platform::speak: the speech setting).
void announce(QWidget *window, const QString &message);

// Says why a text box did not take a key ("35 letters at most"), once: the same refusal is not
// said again until the box's text has changed.
void announceRefusal(QWidget *box, const QString &why);
// The same for a key about to reach box, in the language of the box's screen: kept is what
// the box's own rule lets through of what the key types. Nothing kept is "that sign is not
// used"; a character kept while the box is full (and no selection to type over) is "35
// letters at most", with the box's own limit. Editing keys (Backspace) are never refused.
void announceRefusedTyping(QLineEdit *box, const QString &kept);

// Text and list boxes of a screen that have no name yet are named by their tooltips (run once
// the screen's captions are in its language).
void nameInputsByToolTip(QWidget *screen);

// Tells a screen reader that the name of a control changed (captions tell it themselves).
void accessibleNameChanged(QWidget *widget);

// The focus mark of a label-button that has the keyboard focus, once Tab was used in its window.
void paintFocusMark(QPainter &painter, const QWidget *widget);

}  // namespace qx

#pragma once

class QAccessibleInterface;
class QObject;

namespace qx {

// The accessible side of every text box (QLineEdit) of the game, in place of Qt's own. Qt 6.4's
// answer to "the word (or sentence) at this offset" never returns when the offset is the end
// of the text: the whole game hung, with the screen reader waiting for it, whenever Orca asked
// for the word at the caret at the end of the text (Ctrl+Right to the end of a box, in the
// classic entry or the inventor). This one answers it with the last word, as other toolkits
// do, gives the whole text as one run of attributes (Qt's empty runs made Orca read a box one
// letter short) and reads everything else from the box itself.
// Null for anything but a QLineEdit.
QAccessibleInterface *lineEditAccessible(QObject *object);

}  // namespace qx

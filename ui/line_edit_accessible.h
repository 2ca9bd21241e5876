#pragma once

class QAccessibleInterface;
class QObject;

namespace qx {

// The accessible side of every text box (QLineEdit, QSpinBox) of the game, in place of Qt's
// own. Qt 6.4's answer to "the word (or sentence) at this offset" never returns when the
// offset is the end of the text (or -1, which means the end), nor at offset 0 of a text that
// starts with a sign ("(NINGÚN TEMA)"): the whole game hung, with the screen reader waiting
// for it, whenever Orca asked for the word at the caret there (Ctrl+Right to the end of a box,
// in the classic entry or the inventor; the host window's port). This one finds the word
// itself, answers the end with the last word, as other toolkits do, gives the whole text as
// one run of attributes (Qt's empty runs made Orca read a box one letter short) and reads
// everything else from the box itself. A spin box gets the same text, and its number as a
// value. Null for anything else.
QAccessibleInterface *lineEditAccessible(QObject *object);

}  // namespace qx

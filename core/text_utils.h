#pragma once

#include "core/shared_state.h"

namespace qx {

class Platform;

// True when the path names an existing file or folder; never fails.
bool eFileExists(const QString &path);

// The characters a phrase may hold (full) or only their small letters.
QString eValidChars(bool full);

// The amount by which a colour is darkened for its border or shadow: per component
// min(50, 10 * floor(c / 10)).
Long eColorFloor(Long colour);

// Upper-cases the text and folds the accented capitals to plain ones (Ñ stays); changes the
// argument and returns it.
QString &eFoldAccents(QString &text);

// True for a character a topic file can hold: one of Windows-1252's (a surrogate never is).
bool isWindows1252(QChar c);

// The text without the characters a topic file cannot hold (Ł, Ω, an emoji: anything outside
// Windows-1252), which its writer could only replace by a stand-in byte. When caret is given,
// it is moved back by the characters removed before it, so it stays between the same two
// characters.
QString keepWindows1252(const QString &text, int *caret = nullptr);

// Empties the clipboard and puts the text on it.
void eCopyText(Platform &platform, const QString &text);

// The text a paste produces into s.gPasted; returns the new caret position.
int ePasteText(SharedState &s, Platform &platform, const QString &text, const QString &selected, int caret);

// The phrase laid out in rows of 14 slots as the board shows it (a phrase of 14 characters or
// fewer, or of one word, is its own layout); *cut tells that it needed a fourth row and was
// cut. The pure part of ePreparePhrase, shared with the word-list import.
QString boardLayout(const QString &phrase, bool *cut);

// Lays gPhrase out in rows of 14 slots into gPhraseBoard and gPhraseCopy and folds gPhrase.
// Shows the cut message when the phrase needs a fourth row.
void ePreparePhrase(SharedState &s, Platform &platform);

}  // namespace qx

#pragma once

#include "core/shared_state.h"

// The interface language changed while the game runs (the main menu's L), as a restart in the
// other language would find it, but without one: the marker file, the language's topic folder
// with its sample when empty, and that folder's topics in the store. The score, the settings
// and everything else of the state stay.

namespace qx {

class Platform;

// The language marker beside the program; its existence alone makes the interface English.
inline const QString kEnglishMarker = QStringLiteral("English.txt");

// Switches gEnglish, makes (empty) or removes English.txt, tells the platform, and loads the
// store from the new language's folder (made, with the sample topic, as the start-up makes it).
// The topic indexes start again at the first topic, the tour anew. A marker that cannot be made
// or removed (a read-only folder) leaves this run in the new language all the same; false then,
// so that the caller can say the next start will not follow.
bool switchLanguage(SharedState &s, Platform &platform);

}  // namespace qx

#pragma once

#include <QString>

namespace qx {

// A save that is killed between writing its temporary file and renaming it over the old one
// leaves the temporary file behind. QSaveFile (Qt 6) names it after the final file with a dot
// and six letters: "QX-Config.ini.AbCdEf", "Temas/ZOO.txt.qWeRtY".

// True for a file name that such a save of finalName leaves: finalName, a dot, then exactly
// six ASCII letters, unless they are cased like a word ("backup", "BACKUP", "Backup"): such a
// name is more likely a copy the player made than a save's leftover.
bool isSaveLeftover(const QString &fileName, const QString &finalName);

// Removes the leftovers of the game's own saves in the program folder: those of the settings
// file beside it, and those of topic files ("*.txt", as the inventor and the sample write
// them) in both topic folders. Nothing else is touched; returns how many were removed.
int removeSaveLeftovers(const QString &programFolder);

}  // namespace qx

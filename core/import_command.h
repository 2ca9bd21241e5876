#pragma once

#include <QStringList>

class QTextStream;

namespace qx {

// The whole `quorvix --import FILE...` on a player's folder, without a window: every file is
// read (a KDE vocabulary file or a plain list), its topics are written into Temas/ (Spanish)
// or Topics/ (English), one line per topic written and one per entry left out go to `out`,
// every file that gave nothing is explained on `err`, in the player's interface language.
// Returns 0 when every file gave at least one topic, 1 otherwise, 2 when no file is given.
int runImport(const QString &programFolder, const QStringList &files, QTextStream &out, QTextStream &err);

}  // namespace qx

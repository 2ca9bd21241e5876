#pragma once

#include <QFont>
#include <QString>

namespace qx {

// The screens name the fonts they were designed with. Where a font is missing (Linux has none
// of the Windows fonts), a free font of the same character takes its place, from the Debian
// packages that scripts/build installs. Sizes are in points at 96 dpi and become whole pixels,
// as the screens were drawn.
QFont screenFont(const QString &family, double points, bool bold = false);

// A design font drawn at a view scale: its size times the scale, in whole pixels for a font
// given in pixels. At scale 1 the font itself.
QFont scaledFont(const QFont &design, double scale);

// The family used in place of a missing one (the family itself when it is installed).
QString substituteFamily(const QString &family);

// The required rounded font of the screens, and the free one that stands in for it (the
// Debian package depends on fonts-quicksand).
inline const QString kRoundedFamily = QStringLiteral("Arial Rounded MT Bold");
inline const QString kRoundedStandIn = QStringLiteral("Quicksand");

}  // namespace qx

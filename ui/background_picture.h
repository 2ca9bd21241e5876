#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace qx {

// The player's background picture (Pic.jpg), read already scaled down to the size it is drawn
// at, so a photo of any size costs no more memory than a window: a 100-megapixel JPEG is
// decoded at a fraction of its size (the reader scales while decoding) and never meets the
// toolkit's image allocation limit. A null pixmap only when the file is no picture.
QPixmap readBackgroundPicture(const QString &path);

// The same, for a given bound in pixels: the picture is scaled, aspect kept, to the smallest
// size that still covers the bound (it is stretched over each window anyway), and never
// enlarged.
QPixmap readPictureCovering(const QString &path, QSize bound);

}  // namespace qx

/*
 * Builds one icon from six embedded square PNGs, 16 to 256 pixels.
 */
#include "app/game_icon.h"

namespace qx {

QIcon gameIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icon/%1.png").arg(size), QSize(size, size));
    return icon;
}

}  // namespace qx

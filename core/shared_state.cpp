#include "core/shared_state.h"

#include <QDir>

namespace qx {

QString SharedState::path(const QString &name) const
{
    return QDir(programFolder).filePath(name);
}

void SharedState::eResetGlobalVariables()
{
    SharedState fresh;
    fresh.gWay = gWay;
    fresh.gOptionsOpened = gOptionsOpened;
    fresh.gColorRed = gColorRed;
    fresh.gColorGreen = gColorGreen;
    fresh.gColorYellow = gColorYellow;
    fresh.gColorAccent = gColorAccent;
    fresh.gColorButton = gColorButton;
    fresh.gColorPressed = gColorPressed;
    fresh.gColorInk = gColorInk;
    fresh.programFolder = programFolder;
    *this = fresh;
}

}  // namespace qx

/*
 * Joins names to the program folder, and resets the shared state except for what outlives a
 * restart.
 */
#include "core/shared_state.h"

#include <QDir>

namespace qx {

QString SharedState::path(const QString &name) const
{
    return QDir(programFolder).filePath(name);
}

void SharedState::eResetGlobalVariables()
{
    // Starts from the member initialisers, so a new field is reset unless it is copied across
    // below.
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

void SharedState::setStartColours()
{
    gColorRed = rgb(250, 30, 30);
    gColorYellow = rgb(240, 210, 30);
    gColorGreen = rgb(30, 180, 30);
    gColorBase = kDefaultBase;
    gColorPressed = rgb(200, 200, 200);
    gColorButton = rgb(250, 250, 250);
    gColorInk = rgb(0, 0, 0);
    // Must follow the gColorBase line; a later reset zeroes the base but keeps this copy.
    gColorAccent = gColorBase;
}

}  // namespace qx

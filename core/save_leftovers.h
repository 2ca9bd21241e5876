#pragma once

#include <QString>

namespace qx {

// Every save writes a temporary file beside the final one and renames it over the old file
// when it is whole. A save killed in between leaves that temporary file behind; its name is
// one only the game makes, hidden, with the game's own tag: "Temas/.ZOO.txt.quorvix-save-AbC123"
// for "Temas/ZOO.txt". So the game can clean up after itself without ever guessing at a
// player's file: a copy named "ZOO.txt.backup" or "ZOO.txt.MyCopy" is never touched.

// The QTemporaryFile template for a save of finalPath (the six X are the random part).
QString saveTemporaryTemplate(const QString &finalPath);

// True for a file name that a save of the game left behind (see above).
bool isSaveLeftover(const QString &fileName);

// Removes the leftovers of the game's own saves in the program folder and in both topic
// folders, the only places the game writes, but for listedByTheStart ("Temas" or "Topics"):
// the start-up lists that one for its topics and removes its leftovers from the same listing
// (removeListedLeftovers), so that a folder of many topics is listed once. Nothing else is
// touched; returns how many were removed.
int removeSaveLeftovers(const QString &programFolder, const QString &listedByTheStart = {});

// Removes those of the names (a listing of folder) that are leftovers of the game's saves and
// plain files; returns how many were removed.
int removeListedLeftovers(const QString &folder, const QStringList &names);

}  // namespace qx

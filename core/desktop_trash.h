#pragma once

#include <QString>

namespace qx {

// Moves the file at path to the desktop's trash by the bytes of its name (core/file_names.h),
// for a name Qt's moveToTrash cannot reach: the trash that function would take (the home
// trash, or for a file off the home's file system that file system's $topdir/.Trash/$uid or
// $topdir/.Trash-$uid, as freedesktop.org's trash rules have it), an information file
// made exclusively under a free name and written whole, then the rename. False, with the file
// where it was and no information file left, when any step fails.
bool moveToTrashByName(const QString &path);

}  // namespace qx

#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

class QFile;

// File names as a folder holds them. On Linux a name is bytes, and a topic file copied from a
// Windows-1252 system keeps its Windows bytes ("CAF\xC9.txt"), which are no UTF-8. Qt's own
// listing skips such a name and its paths cannot reach one, so the topic folders are listed,
// opened and saved through these routines instead.
//
// A name is kept as a QString all the same, its odd bytes carried losslessly: each byte that is
// not part of valid UTF-8 becomes the lone surrogate U+DC80 + (byte - 0x80), as Python's
// "surrogateescape" does. Valid UTF-8 never gives a lone surrogate, so the two never mix, and a
// name that is UTF-8 is exactly the QString Qt would have made of it.

namespace qx {

// The name (or path) of the bytes; fileNameBytes is its inverse: for any bytes,
// fileNameBytes(fileNameFromBytes(b)) == b.
QString fileNameFromBytes(const QByteArray &bytes);
QByteArray fileNameBytes(const QString &name);

// True when the name carries a byte that is not UTF-8, which Qt's file classes cannot reach.
bool hasUndecodedBytes(const QString &name);

// The name as a person reads it: each byte that is not UTF-8 read as Windows-1252, the topic
// files' own code page ("CAF\xC9" reads "CAFÉ"); the five bytes that code page leaves undefined
// read as "\x81" and the like. Never a surrogate or a replacement sign. For showing only: the
// name itself still names the file.
QString readableFileName(const QString &name);

// Opens the file at path (a name of fileNameFromBytes) with POSIX open() on its bytes, then
// hands the descriptor to file, which closes it. Read-only and unbuffered opens are what the
// readers need; false when the file cannot be opened.
bool openFileByName(QFile &file, const QString &path, QIODevice::OpenMode mode = QIODevice::ReadOnly);

// Creates the file at path, which must not exist yet (O_EXCL, as QIODevice::NewOnly), and
// opens it in file for writing; false when it exists or cannot be made.
bool createFileByName(QFile &file, const QString &path);

// The kind of what path names, after links (lstat when followLinks is false).
enum class FileKind { Missing, File, Folder, Link, Other };
FileKind fileKindAt(const QString &path, bool followLinks = true);

// What the link at path names, as an absolute path (QFileInfo::symLinkTarget's form), whatever
// the bytes of either; empty when path is no link.
QString linkTargetByName(const QString &path);

// Removes the file at path; false when it could not be removed.
bool removeFileByName(const QString &path);

// Renames from onto to, replacing a file there in one step as rename(2) does.
bool renameFileByName(const QString &from, const QString &to);

// The names of the regular files of a folder (links to regular files too, hidden ones too), in
// the folder's own order, whatever their bytes. Empty when the folder cannot be listed.
QStringList folderFileNames(const QString &folder);

}  // namespace qx

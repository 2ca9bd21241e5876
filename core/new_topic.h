#pragma once

#include <QString>
#include <QStringList>

// The rules of a topic file written by the topic inventor: the file name that follows the
// topic name, and the lines of the file.

namespace qx {

// The file name (without ".txt") that follows a topic name: the name in capitals without the
// nine characters that file names may not hold (\ / : * ? " < > |) and without NUL and every
// other control character (U+0000-U+001F, U+007F-U+009F). Leading dots are dropped
// too: the topic loader does not list hidden files, so ".ZOO.txt" would be written and then
// never loaded. With no separator left the name cannot reach outside the topic folder.
QString inventorFileName(const QString &topicName);

// False for a name no file may take: empty, or a device name (CON, PRN, AUX, NUL, COM1-9,
// LPT1-9), which a program folder on a Windows share cannot hold as "CON.txt".
bool isUsableFileName(const QString &fileName);

// One list entry as the inventor shows it: a blank, then the phrase without its outer blanks,
// in capitals.
QString inventorListEntry(const QString &phrase);

// The lines of the file: the topic name in capitals (not trimmed), marked " [español]" in
// Spanish, then each entry without its outer blanks and in small letters.
QStringList inventorTopicLines(const QString &topicName, const QStringList &entries, bool english);

// The text with every line break (CR or LF) turned into a blank. A topic file holds one
// phrase per line, so a name or phrase pasted from several lines would otherwise split into
// extra lines of the file; blanks keep every position, so a caret stays where it was.
QString oneLine(const QString &text);

// The text without its leading and trailing blanks (tabs and other spaces are kept, as the
// game's trimming only ever removed blanks).
QString trimBlanks(const QString &text);

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QStringList>

namespace qx {

class Platform;

// "Temas" for the Spanish interface, "Topics" for the English one.
QString topicFolderName(const SharedState &s);

// The "*.txt" files of a folder, ascending by name under a Spanish collation with letter case
// ignored (Á next to A, Ñ after N). The pattern ignores case; hidden files are not listed.
// Every name is listed whatever its bytes, as core/file_names.h keeps it, in the place of the
// name it reads as. Empty when the folder is missing, is a file or cannot be listed.
QStringList listTopicFiles(const QString &folder);

// One listing of a topic folder: its topic files, as listTopicFiles gives them, and the
// hidden files a save of the game left behind in it (isSaveLeftover), so that the start-up
// lists a folder of many topics once for both.
struct TopicFolderListing {
    QStringList topics;
    QStringList leftovers;
};
TopicFolderListing listTopicFolder(const QString &folder);

// Fills gTopics and gTopicCount from the topic folder of the current language.
void eLoadWords(SharedState &s);
// The same from the folder's files as listTopicFiles gave them (the start-up screen has just
// listed the folder to see whether it is empty, and lists it only once).
void eLoadWords(SharedState &s, const QStringList &files);

// The sample topic's file name.
inline const QString kDemoFileName = QStringLiteral("DEMO.txt");

// The 51 lines of the sample topic in the given language.
QStringList demoTopicLines(bool english);

// Writes DEMO.txt into the current language's topic folder; fails silently.
void eCreateDemo(const SharedState &s, Platform &platform);

}  // namespace qx

#include "core/language_switch.h"

#include "core/platform.h"
#include "core/text_file.h"
#include "core/topics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qx {

namespace {

bool setMarker(const SharedState &s, Platform &platform, bool english)
{
    const QString marker = s.path(kEnglishMarker);
    const QFileInfo present(marker);
    if (english)
        return present.exists() || writeTextLines(*platform.saveFile(marker), {});
    if (!present.exists() && !present.isSymLink())
        return true;
    // A folder of that name makes the game English too; only an empty one is taken away.
    return present.isDir() && !present.isSymLink() ? QDir().rmdir(marker) : QFile::remove(marker);
}

// The language's topic folder and its files, made as the start-up makes them.
QStringList readyTopicFiles(SharedState &s, Platform &platform)
{
    const QString folder = s.path(topicFolderName(s));
    if (!QFileInfo::exists(folder) && QDir().mkdir(folder))
        eCreateDemo(s, platform);
    QStringList files = listTopicFiles(folder);
    if (files.isEmpty() && QFileInfo(folder).isDir()) {
        eCreateDemo(s, platform);
        files = listTopicFiles(folder);
    }
    return files;
}

}  // namespace

bool switchLanguage(SharedState &s, Platform &platform)
{
    const bool english = !s.gEnglish;
    const bool marked = setMarker(s, platform, english);
    s.gEnglish = english;
    platform.setLanguage(english);
    eLoadWords(s, readyTopicFiles(s, platform));
    // The indexes named the other language's topics.
    s.gTopicIndex = 0;
    s.gTourStart = 0;
    s.gTourStarted = false;
    s.gLastPhrase.clear();
    return marked;
}

}  // namespace qx

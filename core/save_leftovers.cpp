#include "core/save_leftovers.h"

#include "core/file_names.h"

#include <QDir>
#include <QFileInfo>

namespace qx {

namespace {

const QString kTag = QStringLiteral(".quorvix-save-");
constexpr qsizetype kRandomLength = 6;  // QTemporaryFile's "XXXXXX"
const QString kTopicFolders[] = {QStringLiteral("Temas"), QStringLiteral("Topics")};

int removeIn(const QDir &folder)
{
    QStringList names;
    // The folder's own listing, as the topics are listed (core/file_names.h): whatever the
    // bytes of a name, and no look at each file where the listing tells its kind.
    for (QString &name : folderFileNames(folder.path())) {
        if (isSaveLeftover(name))
            names << std::move(name);
    }
    return removeListedLeftovers(folder.path(), names);
}

}  // namespace

QString saveTemporaryTemplate(const QString &finalPath)
{
    const QFileInfo info(finalPath);
    return info.dir().filePath(u'.' + info.fileName() + kTag + QString(kRandomLength, u'X'));
}

bool isSaveLeftover(const QString &fileName)
{
    const qsizetype tagAt = fileName.size() - kRandomLength - kTag.size();
    // A dot, at least one character of the final name, the tag, the random part.
    return tagAt > 1 && fileName.startsWith(u'.') && QStringView(fileName).mid(tagAt, kTag.size()) == kTag;
}

int removeSaveLeftovers(const QString &programFolder, const QString &listedByTheStart)
{
    const QDir root(programFolder);
    int removed = removeIn(root);
    for (const QString &topics : kTopicFolders) {
        if (topics != listedByTheStart)
            removed += removeIn(QDir(root.filePath(topics)));
    }
    return removed;
}

int removeListedLeftovers(const QString &folder, const QStringList &names)
{
    const QDir dir(folder);
    int removed = 0;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        // Plain files only: a link or a folder is the player's, whatever its name.
        if (isSaveLeftover(name) && fileKindAt(path, false) == FileKind::File && removeFileByName(path))
            ++removed;
    }
    return removed;
}

}  // namespace qx

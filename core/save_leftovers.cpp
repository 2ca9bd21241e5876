#include "core/save_leftovers.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <algorithm>
#include <functional>

namespace qx {

namespace {

// QSaveFile's placeholder: six characters, each one of A-Z or a-z.
constexpr int kPlaceholderLength = 6;

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Six letters cased as a person writes a word ("backup", "BACKUP", "Backup") are taken for the
// player's own file, say a copy kept by hand, and never removed. QSaveFile draws each letter's
// case at random, so about one leftover in twenty reads like that and merely stays behind:
// the game never loads it, while removing a player's copy would lose it.
bool casedLikeAWord(QStringView letters)
{
    const auto isCapital = [](QChar c) { return c >= u'A' && c <= u'Z'; };
    const bool restSmall = std::none_of(letters.begin() + 1, letters.end(), isCapital);
    const bool allCapitals = std::all_of(letters.begin(), letters.end(), isCapital);
    return restSmall || allCapitals;
}

// The game's saves write the settings file and "*.txt" topic files, always with these exact
// names and extension, so only their leftovers are looked for.
const QString kSettingsFile = QStringLiteral("QX-Config.ini");
const QString kTopicFolders[] = {QStringLiteral("Temas"), QStringLiteral("Topics")};

int removeMatching(const QDir &folder, const std::function<bool(const QString &)> &leftover)
{
    int removed = 0;
    // Plain files only: a link or a folder of such a name is the player's, not a save's. An
    // unsorted iterator takes each entry's kind from the folder listing, so a topic folder of
    // 20,000 files costs no stat per file (and the start-up window does not wait for it).
    QDirIterator entries(folder.path(), QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    while (entries.hasNext()) {
        entries.next();
        const QString name = entries.fileName();
        if (leftover(name) && QFile::remove(folder.filePath(name)))
            ++removed;
    }
    return removed;
}

}  // namespace

bool isSaveLeftover(const QString &fileName, const QString &finalName)
{
    const qsizetype stem = finalName.size() + 1;
    if (fileName.size() != stem + kPlaceholderLength || !fileName.startsWith(finalName) || fileName.at(stem - 1) != u'.')
        return false;
    const QStringView placeholder = QStringView(fileName).mid(stem);
    return std::all_of(placeholder.begin(), placeholder.end(), isAsciiLetter) && !casedLikeAWord(placeholder);
}

int removeSaveLeftovers(const QString &programFolder)
{
    const QDir root(programFolder);
    int removed = removeMatching(root, [](const QString &name) { return isSaveLeftover(name, kSettingsFile); });
    for (const QString &topics : kTopicFolders) {
        removed += removeMatching(QDir(root.filePath(topics)), [](const QString &name) {
            // The final name is what comes before ".XXXXXX": a topic file, "NAME.txt".
            const QString finalName = name.left(name.size() - kPlaceholderLength - 1);
            return finalName.size() > 4 && finalName.endsWith(QLatin1String(".txt")) && isSaveLeftover(name, finalName);
        });
    }
    return removed;
}

}  // namespace qx

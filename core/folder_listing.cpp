#include "core/folder_listing.h"

#include "core/file_names.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

#include <dirent.h>
#include <sys/stat.h>

namespace qx {

QStringList filterPatterns(const QString &filter)
{
    const qsizetype open = filter.lastIndexOf(u'(');
    const qsizetype close = filter.lastIndexOf(u')');
    const QString inside = open >= 0 && close > open ? filter.mid(open + 1, close - open - 1) : filter;
    return inside.split(u' ', Qt::SkipEmptyParts);
}

QString shownFileName(const QByteArray &bytes)
{
    QString name = readableFileName(fileNameFromBytes(bytes));
    // A line break or an escape in a name would break the list's line and a reader's words.
    for (QChar &c : name) {
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u'?';
    }
    return name;
}

namespace {

bool matchesOne(const QString &name, const QList<QRegularExpression> &patterns)
{
    return std::any_of(patterns.begin(), patterns.end(),
                       [&name](const QRegularExpression &pattern) { return pattern.match(name).hasMatch(); });
}

void sortEntries(QList<FolderEntry> &entries)
{
    QCollator collator(QLocale(QLocale::Spanish, QLocale::Spain));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    std::stable_sort(entries.begin(), entries.end(), [&collator](const FolderEntry &a, const FolderEntry &b) {
        if (a.folder != b.folder)
            return a.folder;
        return collator.compare(a.name, b.name) < 0;
    });
}

}  // namespace

FolderListing listFolder(const QString &folder, const QStringList &patterns)
{
    FolderListing listing;
    QList<QRegularExpression> wildcards;
    for (const QString &pattern : patterns)
        wildcards << QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption);
    // readdir, not QDir: Qt 6.4 leaves out every name that is not UTF-8, so a list copied from
    // a Windows stick ("CAFÉ.txt" in Windows-1252) would be missing without a word.
    const QByteArray encodedFolder = fileNameBytes(folder);
    const QString folderPrefix = folder.endsWith(u'/') ? folder : folder + u'/';
    DIR *dir = ::opendir(encodedFolder.constData());
    if (!dir) {
        listing.readable = false;
        return listing;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray bytes(entry->d_name);
        if (bytes.startsWith('.'))
            continue;
        struct stat info {};
        if (::stat((encodedFolder + '/' + bytes).constData(), &info) != 0)
            continue;  // a dangling link, or gone since it was read
        FolderEntry shown;
        shown.folder = S_ISDIR(info.st_mode);
        shown.name = shownFileName(bytes);
        // The path from the name's own bytes, not as shown: "?" in place of a line break, or
        // "É" for a Windows byte, would name another file. Joined by hand: QDir::filePath takes
        // ":name" for a path of Qt's resources and returns it alone.
        const QString exact = fileNameFromBytes(bytes);
        if (!shown.folder && (!S_ISREG(info.st_mode) || !matchesOne(shown.name, wildcards)))
            continue;
        shown.path = folderPrefix + exact;
        listing.entries << shown;
    }
    ::closedir(dir);
    sortEntries(listing.entries);
    return listing;
}

QString spokenEntry(const FolderEntry &entry, bool english)
{
    if (!entry.folder)
        return entry.name;
    return (english ? QStringLiteral("folder %1") : QStringLiteral("carpeta %1")).arg(entry.name);
}

}  // namespace qx

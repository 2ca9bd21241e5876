// The file chooser's listing of a folder: whatever bytes its names hold, each entry is shown
// without a control character, and its path is exactly the file of that name, by its bytes
// (a name that is not UTF-8 too, core/file_names.h).
// The input is up to eight names, separated by '/', made as files of a fresh folder.

#include "core/file_names.h"
#include "core/folder_listing.h"
#include "fuzz_support.h"

#include <QSet>

#include <fcntl.h>
#include <unistd.h>

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString folder = QDir(fuzz::scratchFolder()).filePath(QStringLiteral("names"));
    QDir().mkpath(folder);
    const QByteArray encodedFolder = QFile::encodeName(folder);
    QSet<QByteArray> made;
    for (const QByteArray &name : fuzz::bytes(data, size).split('/')) {
        if (made.size() == 8 || name.isEmpty() || name.size() > 255 || name.contains('\0') || name.startsWith('.'))
            continue;
        const int fd = ::open((encodedFolder + '/' + name).constData(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd >= 0) {
            ::close(fd);
            made.insert(name);
        }
    }

    const FolderListing listing = listFolder(folder, {QStringLiteral("*")});
    QX_FUZZ_CHECK(listing.readable);
    QX_FUZZ_CHECK(listing.entries.size() == made.size());
    for (const FolderEntry &entry : listing.entries) {
        QX_FUZZ_CHECK(!entry.folder);
        for (QChar c : entry.name)
            QX_FUZZ_CHECK(c.category() != QChar::Other_Control && c.category() != QChar::Other_Format);
        const QByteArray path = fileNameBytes(entry.path);
        QX_FUZZ_CHECK(path.startsWith(encodedFolder + '/'));
        QX_FUZZ_CHECK(made.contains(path.mid(encodedFolder.size() + 1)));
        QX_FUZZ_CHECK(fileKindAt(entry.path) == FileKind::File);
    }
    // QDir passes over a name that is not UTF-8: each is removed by its bytes.
    for (const QByteArray &name : std::as_const(made))
        ::unlink((encodedFolder + '/' + name).constData());
    return 0;
}

// The inventor's file name: whatever the player types or pastes, the name it becomes holds
// no separator, no character a file name may not hold, no control character and no lone
// surrogate, does not start with a dot, and a file saved under it lands in the topic folder,
// ending in ".txt".

#include "core/file_names.h"
#include "core/new_topic.h"
#include "core/text_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstring>

using namespace qx;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input as UTF-16 code units: every character a text box can hold, lone surrogates
    // and C1 controls included. A box holds at most a short name; longer input is cut there.
    QString typed(qsizetype(qMin<size_t>(size / 2, 64)), Qt::Uninitialized);
    std::memcpy(typed.data(), data, size_t(typed.size()) * sizeof(QChar));
    const QString name = inventorFileName(typed);
    for (const QChar c : name) {
        QX_FUZZ_CHECK(c.category() != QChar::Other_Control);
        QX_FUZZ_CHECK(!QStringLiteral("\\/:*?\"<>|").contains(c));
    }
    QX_FUZZ_CHECK(!name.startsWith(QLatin1Char('.')));
    // Whatever is typed names a file by UTF-8 bytes, which every program can show.
    QX_FUZZ_CHECK(!hasUndecodedBytes(name));
    if (!isUsableFileName(name))
        return 0;

    const QString folder = QDir(fuzz::freshFolder()).filePath(QStringLiteral("Temas"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".txt"));
    QX_FUZZ_CHECK(QFileInfo(path).absolutePath() == folder);
    QX_FUZZ_CHECK(QFileInfo(QDir::cleanPath(path)).absolutePath() == folder);
    // Saved for real, the file is the folder's only entry and its name ends in ".txt".
    // (A name too long for the file system may fail to save; then nothing is there.)
    const bool saved = writeTextLines(path, inventorTopicLines(typed, {QStringLiteral("uno")}, false));
    const QStringList there = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QX_FUZZ_CHECK(there.size() == (saved ? 1 : 0));
    if (saved)
        QX_FUZZ_CHECK(there.first().endsWith(QStringLiteral(".txt")));
    QX_FUZZ_CHECK(QDir(QFileInfo(folder).absolutePath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size() == 1);
    return 0;
}

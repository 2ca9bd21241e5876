#pragma once

// Shared by the fuzz targets (a header, so the fuzz_*.cpp glob does not take it for one).
// Readers of files are fed through a real file in a scratch folder, on a memory file system
// where the machine has one, so that a run spends its time in our code, not on the disk.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qx::fuzz {

[[noreturn]] inline void violated(const char *property, const char *file, int line)
{
    std::fprintf(stderr, "%s:%d: property violated: %s\n", file, line, property);
    std::abort();
}

// A property every input must keep; a violation aborts, which the fuzzer reports as a crash
// and saves the input that caused it.
#define QX_FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::qx::fuzz::violated(#condition, __FILE__, __LINE__))

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// This process's scratch folder, made once and removed at exit.
inline QString scratchFolder()
{
    static QTemporaryDir dir(QDir(QFile::exists(QStringLiteral("/dev/shm")) ? QStringLiteral("/dev/shm") : QDir::tempPath())
                                 .filePath(QStringLiteral("quorvix-fuzz-XXXXXX")));
    if (!dir.isValid())
        std::abort();
    return dir.path();
}

// A program folder emptied for the next input.
inline QString freshFolder()
{
    QDir folder(QDir(scratchFolder()).filePath(QStringLiteral("program")));
    folder.removeRecursively();
    QDir().mkpath(folder.path());
    return folder.path();
}

inline void writeFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        std::abort();
}

}  // namespace qx::fuzz

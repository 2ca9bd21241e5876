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
#include <memory>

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

// This process's scratch folder, made once and removed at exit: in /dev/shm when it can be
// written there, else in the temporary folder (TMPDIR); when neither can be, the run stops
// with a line naming both instead of a bare abort.
inline QString scratchFolder()
{
    static const auto made = [] {
        const QString pattern = QStringLiteral("quorvix-fuzz-XXXXXX");
        auto dir = std::make_unique<QTemporaryDir>(QDir(QStringLiteral("/dev/shm")).filePath(pattern));
        if (!dir->isValid()) {
            const QString shmError = dir->errorString();
            // TMPDIR as given (QDir::tempPath() makes a missing one an empty path, which would
            // put the folder in the working folder).
            const QString tmp = qEnvironmentVariable("TMPDIR", QStringLiteral("/tmp"));
            dir = std::make_unique<QTemporaryDir>(QDir(tmp).filePath(pattern));
            if (!dir->isValid()) {
                std::fprintf(stderr, "fuzz: no scratch folder: /dev/shm (%s) and the temporary folder %s (%s, from TMPDIR) cannot be written\n",
                             qPrintable(shmError), qPrintable(tmp), qPrintable(dir->errorString()));
                std::exit(1);
            }
            std::fprintf(stderr, "fuzz: /dev/shm cannot be written (%s); the scratch folder is in %s\n",
                         qPrintable(shmError), qPrintable(tmp));
        }
        return dir;
    }();
    return made->path();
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

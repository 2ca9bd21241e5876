/*
 * Gives a test its own temporary directory and raw file access inside it, and sets up a message
 * filter for test runs. File access comes in two forms: write and read go through Qt's names,
 * while writeNamed, readNamed and names pass the name's bytes straight to POSIX calls. Failed
 * writes end the run through qFatal, but failed reads just come back empty.
 */
#include "support/program_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <cstdio>
#include <unistd.h>

namespace qx {

ProgramFolder::ProgramFolder()
{
    if (!m_dir.isValid())
        qFatal("cannot create a temporary program folder");
}

// The body runs before m_dir is destroyed, so the tree is already gone when QTemporaryDir does its
// own removal.
ProgramFolder::~ProgramFolder()
{
    // QTemporaryDir's removal lists with Qt, which skips a name that is not UTF-8 and leaves the
    // folder behind; this walk goes by the bytes, deepest first, links not followed.
    ::nftw(QFile::encodeName(path()).constData(),
           [](const char *entry, const struct stat *, int, struct FTW *) {
               ::remove(entry);
               // A nonzero result would stop the walk, so one entry that cannot be removed does
               // not keep the rest.
               return 0;
           }, 16,
           FTW_DEPTH | FTW_PHYS);
}

void ProgramFolder::write(const QString &name, const QByteArray &bytes) const
{
    const QString target = file(name);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile f(target);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(target));
}

QByteArray ProgramFolder::read(const QString &name) const
{
    QFile f(file(name));
    // A missing file and an empty one give the same result.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void ProgramFolder::writeNamed(const QByteArray &name, const QByteArray &bytes) const
{
    const QByteArray target = QFile::encodeName(path()) + '/' + name;
    // Only the folder part of the decoded name is used, so it must be valid UTF-8; the last
    // component may be any bytes.
    QDir().mkpath(QFileInfo(file(QString::fromUtf8(name))).absolutePath());
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool written = fd >= 0 && ::write(fd, bytes.constData(), size_t(bytes.size())) == ssize_t(bytes.size());
    // close runs even after a failed write, since written is tested last.
    if (fd < 0 || ::close(fd) != 0 || !written)
        qFatal("cannot write %s", target.constData());
}

QByteArray ProgramFolder::readNamed(const QByteArray &name) const
{
    const int fd = ::open((QFile::encodeName(path()) + '/' + name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    QFile f;
    // AutoCloseHandle hands the descriptor to f, which closes it.
    return f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle) ? f.readAll() : QByteArray();
}

QList<QByteArray> ProgramFolder::names(const QByteArray &folder) const
{
    QList<QByteArray> found;
    if (DIR *dir = ::opendir((QFile::encodeName(path()) + '/' + folder).constData())) {
        while (const dirent *entry = ::readdir(dir)) {
            if (qstrcmp(entry->d_name, ".") != 0 && qstrcmp(entry->d_name, "..") != 0)
                found.append(QByteArray(entry->d_name));
        }
        ::closedir(dir);
    }
    // readdir promises no order, so sorting by bytes keeps comparisons stable.
    std::sort(found.begin(), found.end());
    return found;
}

SharedState ProgramFolder::state() const
{
    SharedState s;
    s.programFolder = path();
    return s;
}

namespace {

QtMessageHandler g_previous = nullptr;

void filter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The offscreen plugin cannot do these and says so on every window.
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("openUrl")))
        return;
    if (g_previous)
        g_previous(type, context, message);
}

}  // namespace

void installTestMessageFilter()
{
    // Call once: a second call would store filter as its own predecessor and recurse endlessly.
    g_previous = qInstallMessageHandler(filter);
}

}  // namespace qx

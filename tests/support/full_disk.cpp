/*
 * Mounts a tmpfs over a folder when run as root on Linux; elsewhere m_mounted stays false and
 * there is nothing to unmount.
 */
#include "support/full_disk.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>
#endif

namespace qx {

FullDisk::FullDisk(const QString &folder, int kib) : m_folder(folder)
{
#ifdef Q_OS_LINUX
    if (geteuid() == 0)
        m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                            QByteArray("size=" + QByteArray::number(kib) + "k,mode=0700").constData())
            == 0;
#endif
}

FullDisk::~FullDisk()
{
#ifdef Q_OS_LINUX
    // MNT_DETACH lets the unmount go through even while a file in the folder is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
#endif
}

// Call it only when mounted() is true: it does not check, and writes until a write falls short.
void FullDisk::fill() const
{
    QFile filler(QDir(m_folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        qFatal("cannot create the filler file");
    const QByteArray block(512, 'f');
    while (filler.write(block) == block.size()) {
    }
    // The last partial block, byte by byte, so that not even a short file fits.
    while (filler.write("f", 1) == 1) {
    }
}

}  // namespace qx

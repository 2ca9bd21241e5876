#pragma once

#include <QString>

namespace qx {

// A small file system (64 KiB of tmpfs) mounted over a test's folder, which the test can fill
// to the last byte: a real full disk, where a save fails only when its buffer is flushed.
// Mounting needs root; a test skips when mounted() is false. Unmounted on destruction, so
// declare it after the folder it covers.
class FullDisk {
public:
    // kib: the file system's size (a record of games in WAL mode needs more than 64 KiB to start).
    explicit FullDisk(const QString &folder, int kib = 64);
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // Takes every free byte with a filler file. The files already there stay as they are.
    void fill() const;

private:
    QString m_folder;
    bool m_mounted = false;
};

}  // namespace qx

#pragma once

namespace qx {

// A file layer of the test's own over SQLite's default one, made the process's default while
// the object lives, so that every connection opened meanwhile (Qt's driver and the game's
// through it: both use the system's libsqlite3) goes through it. It passes every call on, but
// can fail the next write to a write-ahead log with a result code the test chooses: the write
// a COMMIT makes. SQLite rolls a COMMIT back by itself when that write fails with an I/O error
// or a full disk, but leaves the transaction open when it fails busy, as it does for a COMMIT
// that a reader blocks in the other journal modes; the caller must then roll it back.
class WalWriteFault {
public:
    WalWriteFault();
    // The default it replaced is the default again. Connections opened through the layer may
    // outlive it: the layer stays in memory and keeps passing their calls on.
    ~WalWriteFault();
    WalWriteFault(const WalWriteFault &) = delete;
    WalWriteFault &operator=(const WalWriteFault &) = delete;

    // The next write to any write-ahead log returns `sqliteCode` instead of writing.
    void failNextWalWrite(int sqliteCode);
    // How many writes were failed, and how many write-ahead logs were opened through the layer
    // (none: the connections did not reach it).
    int failedWrites() const;
    int walFilesOpened() const;
};

}  // namespace qx

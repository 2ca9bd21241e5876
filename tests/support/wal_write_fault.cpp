#include "support/wal_write_fault.h"

#include <sqlite3.h>

#include <atomic>
#include <type_traits>

namespace qx {

namespace {

// What the layer does, for the one layer a process has at a time. Writes may come from any
// thread that has a connection.
std::atomic<int> failWith{0}, failed{0}, walOpened{0};
sqlite3_vfs *below = nullptr;
sqlite3_vfs layer;

// A file of the layer: SQLite allocates szOsFile bytes for it, the file of the layer below
// right after this head.
struct LayerFile {
    sqlite3_file base;
    bool wal;
};

sqlite3_file *under(sqlite3_file *file)
{
    return reinterpret_cast<sqlite3_file *>(reinterpret_cast<LayerFile *>(file) + 1);
}

// Every method but the write passes the call to the same method of the file below.
template <typename>
struct Forward;
template <typename R, typename... A>
struct Forward<R (*)(sqlite3_file *, A...)> {
    template <auto method>
    static R to(sqlite3_file *file, A... args)
    {
        sqlite3_file *real = under(file);
        return (real->pMethods->*method)(real, args...);
    }
};
template <typename>
struct MemberType;
template <typename T, typename C>
struct MemberType<T C::*> {
    using type = T;
};
template <auto method>
constexpr auto forwarded = &Forward<typename MemberType<decltype(method)>::type>::template to<method>;

int write(sqlite3_file *file, const void *data, int size, sqlite3_int64 offset)
{
    int code = 0;
    if (reinterpret_cast<LayerFile *>(file)->wal && (code = failWith.exchange(0)) != 0) {
        ++failed;
        return code;
    }
    return forwarded<&sqlite3_io_methods::xWrite>(file, data, size, offset);
}

const sqlite3_io_methods methods = {
    3,  // with shared memory (WAL) and memory-mapped reads, as the unix layer's
    forwarded<&sqlite3_io_methods::xClose>,
    forwarded<&sqlite3_io_methods::xRead>,
    write,
    forwarded<&sqlite3_io_methods::xTruncate>,
    forwarded<&sqlite3_io_methods::xSync>,
    forwarded<&sqlite3_io_methods::xFileSize>,
    forwarded<&sqlite3_io_methods::xLock>,
    forwarded<&sqlite3_io_methods::xUnlock>,
    forwarded<&sqlite3_io_methods::xCheckReservedLock>,
    forwarded<&sqlite3_io_methods::xFileControl>,
    forwarded<&sqlite3_io_methods::xSectorSize>,
    forwarded<&sqlite3_io_methods::xDeviceCharacteristics>,
    forwarded<&sqlite3_io_methods::xShmMap>,
    forwarded<&sqlite3_io_methods::xShmLock>,
    forwarded<&sqlite3_io_methods::xShmBarrier>,
    forwarded<&sqlite3_io_methods::xShmUnmap>,
    forwarded<&sqlite3_io_methods::xFetch>,
    forwarded<&sqlite3_io_methods::xUnfetch>,
};

int open(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    auto *head = reinterpret_cast<LayerFile *>(file);
    head->wal = (flags & SQLITE_OPEN_WAL) != 0;
    const int code = below->xOpen(below, name, under(file), flags, outFlags);
    // SQLite calls xClose only on a file whose methods are set.
    head->base.pMethods = code == SQLITE_OK && under(file)->pMethods ? &methods : nullptr;
    if (head->base.pMethods && head->wal)
        ++walOpened;
    return code;
}

}  // namespace

WalWriteFault::WalWriteFault()
{
    if (!below) {
        below = sqlite3_vfs_find(nullptr);
        layer = *below;
        layer.zName = "quorvix-wal-write-fault";
        layer.szOsFile = int(sizeof(LayerFile)) + below->szOsFile;
        layer.xOpen = open;
    }
    failWith = 0;
    failed = 0;
    walOpened = 0;
    sqlite3_vfs_register(&layer, 1);
}

WalWriteFault::~WalWriteFault()
{
    failWith = 0;
    sqlite3_vfs_register(below, 1);
    sqlite3_vfs_unregister(&layer);
}

void WalWriteFault::failNextWalWrite(int sqliteCode)
{
    failWith = sqliteCode;
}

int WalWriteFault::failedWrites() const
{
    return failed;
}

int WalWriteFault::walFilesOpened() const
{
    return walOpened;
}

}  // namespace qx

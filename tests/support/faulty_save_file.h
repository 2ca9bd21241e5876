#pragma once

#include "core/text_file.h"

#include <memory>

namespace qx {

// The step at which a FaultySaveFile fails.
enum class WriteFault { None, Open, Write, Flush, Commit };

// A save to the real disk that fails at one step as a failing disk would: a write fault
// writes half of the bytes and stops, as a disk that fills up in the middle does, and a commit
// fault leaves the save to be given up instead of committed. With WriteFault::None it is the disk's own.
class FaultySaveFile : public SaveFile {
public:
    FaultySaveFile(const QString &path, WriteFault fault);
    // The same over another save (a new file's, say).
    FaultySaveFile(std::unique_ptr<SaveFile> file, WriteFault fault);
    bool open() override;
    bool write(const QByteArray &bytes) override;
    bool flush() override;
    bool commit() override;
    void cancel() override;

private:
    std::unique_ptr<SaveFile> m_file;
    WriteFault m_fault;
};

}  // namespace qx

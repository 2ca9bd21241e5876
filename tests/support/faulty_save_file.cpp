/*
 * Passes each step of a save on to the wrapped SaveFile except the one chosen by m_fault; a
 * faulted open, flush or commit returns false before the wrapped save is called.
 */
#include "support/faulty_save_file.h"

namespace qx {

FaultySaveFile::FaultySaveFile(const QString &path, WriteFault fault) : FaultySaveFile(saveFileAt(path), fault) {}

FaultySaveFile::FaultySaveFile(std::unique_ptr<SaveFile> file, WriteFault fault) : m_file(std::move(file)), m_fault(fault) {}

bool FaultySaveFile::open()
{
    return m_fault != WriteFault::Open && m_file->open();
}

bool FaultySaveFile::write(const QByteArray &bytes)
{
    if (m_fault == WriteFault::Write) {
        // For 7 bytes, 7 / 2 gives 3, so the first 3 are written.
        m_file->write(bytes.left(bytes.size() / 2));
        return false;
    }
    return m_file->write(bytes);
}

bool FaultySaveFile::flush()
{
    return m_fault != WriteFault::Flush && m_file->flush();
}

bool FaultySaveFile::commit()
{
    return m_fault != WriteFault::Commit && m_file->commit();
}

void FaultySaveFile::cancel()
{
    m_file->cancel();
}

}  // namespace qx

// KDE vocabulary files: whatever the bytes, the reader ends, fetches nothing, and the topics
// made from what it read are ones the game loads back as written (import_property.h).

#include "import_property.h"

#include "core/word_lists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const qx::WordList list = qx::readKvtml(bytes);
    if (list.error != qx::ListError::None && !list.entries.isEmpty())
        fuzzing::fail("entries from a file that was refused", list.name);
    fuzzing::checkImport(list, size % 2 == 0);
    return 0;
}

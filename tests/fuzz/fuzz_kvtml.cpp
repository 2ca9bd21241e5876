// KDE vocabulary files: whatever the bytes, the reader ends, fetches nothing, and the topics
// made from what it read are ones the game loads back as written (import_property.h).

#include "tests/fuzz/import_property.h"

#include "core/word_lists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const qx::WordList list = qx::readKvtml(qx::fuzz::bytes(data, size));
    // A refused file gives nothing to write.
    QX_FUZZ_CHECK(list.error == qx::ListError::None || list.entries.isEmpty());
    // Both languages' name lines (with and without the Spanish marker), by the input's length.
    qx::fuzz::checkImport(list, size % 2 == 0);
    return 0;
}

// Plain word lists in any encoding: whatever the bytes, the topics made from them are ones
// the game loads back as written (import_property.h).

#include "tests/fuzz/import_property.h"

#include "core/word_lists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Both languages' name lines (with and without the Spanish marker), by the input's length.
    qx::fuzz::checkImport(qx::readPlainList(qx::fuzz::bytes(data, size)), size % 2 == 0);
    return 0;
}

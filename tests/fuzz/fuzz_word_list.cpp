// Plain word lists in any encoding: whatever the bytes, the topics made from them are ones
// the game loads back as written (import_property.h).

#include "import_property.h"

#include "core/word_lists.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    fuzzing::checkImport(qx::readPlainList(bytes), size % 2 == 0);
    return 0;
}

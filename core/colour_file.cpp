#include "core/colour_file.h"

#include "core/settings.h"
#include "core/text_file.h"
#include "core/text_utils.h"

#include <cmath>

namespace qx {

Long colourFileValue(const QString &line)
{
    const double rounded = std::nearbyint(settingsNumber(line));
    return rounded >= 0 && rounded <= 0xFFFFFF ? Long(rounded) : 0;
}

std::optional<Long> colourFileBase(const QString &path, Long current)
{
    if (!eFileExists(path))
        return current;
    const std::optional<TextLines> read = readTextLines(path);
    if (!read)
        return std::nullopt;
    if (read->lines.isEmpty())
        return current;
    // Each line overwrites the colour in turn, so the last one is the one that counts.
    const Long base = colourFileValue(read->lines.last());
    return base == 0 ? kDefaultBase : base;
}

}  // namespace qx

#pragma once

#include "core/shared_state.h"

#include <QString>
#include <optional>

namespace qx {

// Color.txt: the base colour as a decimal 0x00BBGGRR number on a line; the last line counts.

// A line of the colour file as a colour: its leading number (read as a settings number)
// rounded half to even. A value that is no 24-bit colour counts as no colour at all, as 0
// does, and so never paints the screens with a system or garbage colour.
Long colourFileValue(const QString &line);

// The base colour after reading the colour file at path: `current` when the file is missing
// or empty, the last line's colour otherwise, and the default base when that is 0 or no
// colour. Nothing when the file exists but cannot be read (a folder, no permission).
std::optional<Long> colourFileBase(const QString &path, Long current);

}  // namespace qx

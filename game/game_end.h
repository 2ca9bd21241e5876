#pragma once

#include "core/shared_state.h"

#include <QString>

namespace qx {

// The tour position shown in the title: the current topic counted from the topic the tour
// started at (1 for the start), over the number of topics, wrapping past the last topic.
// "Turista 3 de 10" / "Tour 3/10".
QString tourPosition(int topicIndex, int tourStart, int topicCount, bool english);

}  // namespace qx

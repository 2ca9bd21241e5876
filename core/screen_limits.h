#pragma once

#include "core/shared_state.h"
#include "core/topic_rows.h"

// The limits and looks that several screens share, and that the word-list import keeps to so
// that an imported topic plays like one typed in: one place, so the screens cannot drift apart.

namespace qx {

constexpr int kPhraseLength = 35;              // a phrase box holds this many characters, a topic phrase no more
constexpr int kTopicNameLength = 22;           // the topic name boxes (classic entry, inventor)
constexpr int kTopicPhrases = kTopicRows - 1;  // rows 1 to 50 of a topic
constexpr double kScreenPoints = 15.75;        // the rounded font of the phrase, topic and inventor screens
constexpr Long kWhite = rgb(255, 255, 255);    // their window and the settings' ink
constexpr Long kBlack = rgb(0, 0, 0);

}  // namespace qx

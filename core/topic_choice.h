#pragma once

#include "core/shared_state.h"

#include <QString>

namespace qx {

class Platform;

// How an arcade game finds its phrase: which topics can be played, how a phrase is drawn from
// one, what the game shows as the topic's name, and how the selection ways move the current
// topic. Kept free of widgets so that every rule can be checked with scripted random numbers.

// The way codes of gSelection.
enum Way : Integer { WayManual = 0, WayRepeat = 1, WayTour = 2, WayAnyTopic = 3, WayHidden = 4 };

// A topic can be played when its first two entries both hold something (blanks count).
bool hasEnoughPhrases(const TopicRows &topic);

// The phrases that may be drawn: entries from 1 up to the first empty one, at most 50.
int phraseCount(const TopicRows &topic);

// The name as the topic list shows it: the Spanish marker with its leading blank removed.
QString listedTopicName(const QString &nameLine);

// The name the game shows for a topic under the current way and language.
QString shownTopicName(const SharedState &s, const QString &nameLine);

// Draws the row (1..count) of the next phrase: uniformly among the non-blank phrases that
// differ from lastPhrase; when every non-blank phrase equals it, among those (a topic whose
// phrases are all the same text must still be playable); 0 when all are blank. One random
// number per draw, so the draw always ends.
int drawPhraseRow(const TopicRows &topic, int count, const QString &lastPhrase, Platform &platform);

// The topic a tour visits after `index`, wrapping from the last topic to the first.
Integer nextTourTopic(Integer index, Integer topicCount);

// The topic of the random ways for a random number r in [0, 1): every topic equally likely.
Integer randomTopicIndex(Integer topicCount, double r);

// eDoWay's rule for the ways 0-2 on the shared state (the menu ticks and the save are the
// game screen's). Returns false, changing nothing, while the choice is automatic (gWay).
bool applyWay(SharedState &s, Integer way);

// mDoWayAll's rule: the random ways 3 (index 0) and 4 (index 1), chosen at any time.
void applyAnyTopicWay(SharedState &s, int index);

// After a game starts under the tour way: its topic is where the tour starts, unless a tour
// is already under way.
void recordTourStart(SharedState &s);

}  // namespace qx

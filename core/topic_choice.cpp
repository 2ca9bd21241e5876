/*
 * Turns the loaded topics and the selected way into a phrase row, a name to show and the next
 * topic index. drawPhraseRow looks at rows 1 to count, the range phraseCount gives, and takes its
 * random number from the platform. applyWay and applyAnyTopicWay put the choice into the shared
 * state, and recordTourStart settles where a tour began once a game has started. These three share
 * gTourStart and gTourStarted, which must stay in step.
 */
#include "core/topic_choice.h"

#include "core/platform.h"

#include <QVector>
#include <algorithm>

namespace qx {

namespace {

// Matched with case, so it is found only in name lines already in capitals, as the topic store
// holds them.
const QString kSpanishMarker = QStringLiteral("[ESPAÑOL]");

// The names and phrases are trimmed of blanks only, as the topic files were written.
QString trimBlanks(const QString &text)
{
    int begin = 0, end = text.size();
    while (begin < end && text.at(begin) == u' ')
        ++begin;
    while (end > begin && text.at(end - 1) == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// rows must not be empty, or the clamp's upper bound would be -1. With 3 rows and 0.5, the product
// 1.5 is cut to index 1.
int pick(const QVector<int> &rows, Platform &platform)
{
    // A generator that ever returned 1 (or more) must not index past the end.
    const auto at = static_cast<int>(rows.size() * platform.random());
    return rows.at(std::clamp(at, 0, int(rows.size()) - 1));
}

}  // namespace

bool hasEnoughPhrases(const TopicRows &topic)
{
    return !topic[1].isEmpty() && !topic[2].isEmpty();
}

int phraseCount(const TopicRows &topic)
{
    int n = 0;
    // The bound is tested first, so a full topic stops at 50 without reading row 51.
    while (n + 1 < kTopicRows && !topic[n + 1].isEmpty())
        ++n;
    return n;
}

QString listedTopicName(const QString &nameLine)
{
    return QString(nameLine).remove(u' ' + kSpanishMarker);
}

QString shownTopicName(const SharedState &s, const QString &nameLine)
{
    if (s.gSelection == WayHidden)
        return s.eLang(QStringLiteral("(TEMA OCULTO)"), QStringLiteral("(HIDDEN TOPIC)"));
    const QString name = trimBlanks(QString(nameLine).remove(kSpanishMarker));
    return name.isEmpty() ? s.eLang(QStringLiteral("(NINGÚN TEMA)"), QStringLiteral("(NO TOPIC)")) : name;
}

int drawPhraseRow(const TopicRows &topic, int count, const QString &lastPhrase, Platform &platform)
{
    QVector<int> fresh, playable;
    for (int row = 1; row <= std::min(count, kTopicRows - 1); ++row) {
        if (trimBlanks(topic[row]).isEmpty())
            continue;
        playable.append(row);
        if (topic[row] != lastPhrase)
            fresh.append(row);
    }
    if (!fresh.isEmpty())
        return pick(fresh, platform);
    return playable.isEmpty() ? 0 : pick(playable, platform);
}

Integer nextTourTopic(Integer index, Integer topicCount)
{
    return index + 1 > topicCount ? Integer(0) : Integer(index + 1);
}

Integer randomTopicIndex(Integer topicCount, double r)
{
    // topicCount is the last index, one less than the number of topics: with 9 and r = 0.37, 3.7
    // is cut to 3.
    const auto index = static_cast<int>((topicCount + 1) * r);
    return Integer(std::clamp(index, 0, std::max(0, int(topicCount))));
}

bool applyWay(SharedState &s, Integer way)
{
    if (s.gWay)
        return false;
    s.gTourStart = 0;
    switch (way) {
    case WayRepeat:
        // Back to the topic of the last game started, even when a tour has moved on since.
        s.gTopicIndex = s.gSavedTopic;
        s.gTourStarted = false;
        break;
    case WayTour:
        // Taken before the index moves on; once gTourStarted is set below, recordTourStart keeps
        // this start.
        s.gTourStart = s.gTopicIndex;
        // Right after a won game, that game counts as the tour's first stop.
        if (!s.gTourStarted && s.gState == 3) {
            s.gTopicIndex = nextTourTopic(s.gTopicIndex, s.gTopicCount);
            s.gTourStarted = true;
        }
        break;
    default:
        s.gTourStarted = false;
        break;
    }
    s.gSelection = way;
    return true;
}

void applyAnyTopicWay(SharedState &s, int index)
{
    s.gTourStarted = false;
    s.gTourStart = 0;
    s.gSelection = Integer(WayAnyTopic + index);
}

void recordTourStart(SharedState &s)
{
    if (s.gSelection != WayTour)
        return;
    if (!s.gTourStarted)
        s.gTourStart = s.gTopicIndex;
    s.gTourStarted = true;
}

}  // namespace qx

#pragma once

#include "core/topic_rows.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <cstdint>

namespace qx {

// The game's own integer widths: settings and counters are 16-bit, colours 32-bit, exactly as
// the values are stored and compared (a settings value beyond 16 bits is a read failure).
using Integer = std::int16_t;
using Long = std::int32_t;
// Scores keep their fractions until each rounding step of the scoring rules.
using Number = double;

// Colours are packed 0x00BBGGRR, red in the low byte.
constexpr Long rgb(int r, int g, int b) { return Long(r) | (Long(g) << 8) | (Long(b) << 16); }
constexpr int redOf(Long c) { return c & 0xFF; }
constexpr int greenOf(Long c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Long c) { return (c >> 16) & 0xFF; }

constexpr Long kDefaultBase = rgb(20, 140, 220);


// The program-wide state every screen shares. Program owns one; tests build their own.
struct SharedState {
    QString gPhrase, gPhraseBoard, gPhraseCopy, gLastPhrase, gTopicName, gClassicTopic, gPasted;
    QVector<TopicRows> gTopics;  // gTopics[topic][row]

    bool gSoundOn = false;
    bool gUseWikipedia = false;
    bool gHardScore = false;
    bool gAgainstClock = false;
    bool gFirstLetter = false;
    bool gHiddenLetters = false;
    bool gInfiniteScore = false;
    bool gColorTransition = false;
    bool gClassicMode = false;
    bool gAnswerWritten = false;
    bool gHelpUsed = false;
    bool gSettingsLoaded = false;
    bool gEnglish = false;
    bool gTourStarted = false;
    bool gWay = false;            // not reset
    bool gOptionsOpened = false;  // not reset

    Integer gDesign = 0;
    Integer gSelection = 0;
    Integer gState = 0;
    Integer gMistakes = 0;
    Integer gTopicCount = 0;
    Integer gRevealedCount = 0;
    Integer gTopicIndex = 0;
    Integer gSavedTopic = 0;
    Integer gTourStart = 0;
    Integer gGamesPlayed = 0;

    // Not reset: the start-up screen sets them again on every load.
    Long gColorRed = 0;
    Long gColorGreen = 0;
    Long gColorYellow = 0;
    Long gColorAccent = 0;
    Long gColorButton = 0;
    Long gColorPressed = 0;
    Long gColorInk = 0;

    Long gDesignColor = 0;
    Number gScore = 0;
    Number gScoreSaved = 0;
    Number gScoreTarget = 0;
    Number gPoints = 0;
    Long gColorBase = 0;

    // Where the program keeps its files: the executable's folder or the one given with --folder.
    // Set once by Program; the reset leaves it alone.
    QString programFolder;

    // The topic files the store was loaded from, in its order (topic t came from file t), so
    // that what lies beside a topic file (its hints) is found without listing the folder again.
    QStringList loadedTopicFiles;

    // programFolder joined with a file or folder name (no leading separator needed).
    QString path(const QString &name) const;

    // Sets every variable to its reset value, leaving gWay, gOptionsOpened, the seven
    // interface colours and programFolder as they are.
    void eResetGlobalVariables();

    // The interface palette of every start-up: the six fixed colours, the default base and its
    // moving copy.
    void setStartColours();

    // The Spanish text, or the English one when the interface is English.
    QString eLang(const QString &spanish, const QString &english) const
    {
        return gEnglish ? english : spanish;
    }

    // True when the store holds topic t (the store may be empty while gTopicCount is 0).
    bool hasTopic(int t) const { return t >= 0 && t < gTopics.size(); }
};

}  // namespace qx

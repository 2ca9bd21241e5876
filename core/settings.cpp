#include "core/settings.h"

#include "core/platform.h"
#include "core/text_file.h"
#include "core/text_utils.h"

#include <cmath>
#include <limits>
#include <optional>

namespace qx {

namespace {

const QString kSettingsFile = QStringLiteral("QX-Config.ini");
constexpr int kSettingsLineCount = 11;

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Reads the lines of the settings file; nullopt when it cannot be read. Only the first 11
// lines mean anything, so a huge or binary file is read no further than that: the result
// is the same and a file of any size costs the same.
std::optional<QStringList> readSettingsLines(const SharedState &s)
{
    const auto read = readTextLines(s.path(kSettingsFile), kSettingsLineCount);
    if (!read)
        return std::nullopt;
    return read->lines;
}

// Line k (1-based), or "" when the file is shorter.
QString lineAt(const QStringList &lines, int k)
{
    return k <= lines.size() ? lines.at(k - 1) : QString();
}

double numberOn(const QStringList &lines, int k)
{
    return settingsNumber(lineAt(lines, k));
}

// The number on line k as a whole number; false where the game's conversion overflows.
bool integerOn(const QStringList &lines, int k, Integer *out)
{
    return toInteger(numberOn(lines, k), out);
}

// The characters a settings number may be preceded by: blank, tab and line feed (a lone
// line feed is an ordinary character of a line here).
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool hasNonZeroDigit(QStringView digits)
{
    for (const QChar c : digits) {
        if (c != u'0')
            return true;
    }
    return false;
}

}  // namespace

QStringList settingsLines(const SharedState &s)
{
    return {QString::number(s.gDesign),      flag(s.gSoundOn),       flag(s.gUseWikipedia),
            flag(s.gHiddenLetters),          flag(s.gHardScore),     flag(s.gInfiniteScore),
            flag(s.gAgainstClock),           flag(s.gFirstLetter),   QString::number(s.gSelection),
            flag(s.gColorTransition),        QString::number(s.gSavedTopic)};
}

bool eSaveConfig(SharedState &s, Platform &platform)
{
    if (writeTextLines(*platform.saveFile(s.path(kSettingsFile)), settingsLines(s)))
        return true;
    platform.beep();
    return false;
}

namespace {

// The defaults of a first run, which the game screen's reader also falls back to.
void setDefaultSettings(SharedState &s)
{
    s.gDesign = 0;
    s.gTopicIndex = 0;
    s.gSavedTopic = 0;
    s.gSoundOn = true;
    s.gFirstLetter = true;
    s.gSettingsLoaded = true;
}

}  // namespace

void eCreateDefaultSettings(SharedState &s, Platform &platform)
{
    if (eFileExists(s.path(kSettingsFile)))
        return;
    setDefaultSettings(s);
    eSaveConfig(s, platform);
}

bool eSaveData(SharedState &s, Platform &platform, const SettingsChecks &checks)
{
    s.gUseWikipedia = checks.wikipedia;
    s.gHardScore = checks.hardScore;
    s.gInfiniteScore = checks.infiniteScore;
    s.gAgainstClock = checks.againstClock;
    return eSaveConfig(s, platform);
}

double settingsNumber(const QString &line)
{
    int i = 0;
    const int n = line.size();
    while (i < n && isBlank(line.at(i)))
        ++i;
    const int start = i;
    if (i < n && (line.at(i) == u'+' || line.at(i) == u'-'))
        ++i;
    const int intStart = i;
    while (i < n && isDigit(line.at(i)))
        ++i;
    const int wholeEnd = i;
    bool digits = i > intStart;
    if (i < n && line.at(i) == u'.') {
        const int fracStart = ++i;
        while (i < n && isDigit(line.at(i)))
            ++i;
        digits = digits || i > fracStart;
    }
    if (!digits)
        return 0;
    // toDouble rounds correctly, and fails only beyond a double's range, at either end. A
    // whole part that is not all zeros is too large: infinity, which no whole-number
    // conversion accepts, just as a 16-bit overflow rejects it. Otherwise the number is too
    // small for a double ("0." and 400 zeros and a 1): it is 0, as every rounding makes it.
    bool ok = false;
    const double value = line.mid(start, i - start).toLatin1().toDouble(&ok);
    if (ok)
        return value;
    const bool negative = line.at(start) == u'-';
    if (!hasNonZeroDigit(QStringView(line).mid(intStart, wholeEnd - intStart)))
        return negative ? -0.0 : 0.0;
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

bool toInteger(double value, Integer *out)
{
    if (!std::isfinite(value))
        return false;
    double whole = std::floor(value);
    const double rest = value - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0))
        whole += 1.0;
    if (whole < std::numeric_limits<Integer>::min() || whole > std::numeric_limits<Integer>::max())
        return false;
    *out = static_cast<Integer>(whole);
    return true;
}

namespace {

// The selection ways the game menus know: manual, repeat, tour, random topic, hidden topic.
bool isKnownWay(Integer way)
{
    return way >= 0 && way <= 4;
}

// Everything the game screen's reader takes from the file; false at the first value that
// fails, the values before it having been taken.
bool readGameSettings(SharedState &s, const QStringList &lines)
{
    if (!integerOn(lines, 1, &s.gDesign))
        return false;
    bool *const options[] = {&s.gSoundOn,       &s.gUseWikipedia, &s.gHiddenLetters, &s.gHardScore,
                             &s.gInfiniteScore, &s.gAgainstClock, &s.gFirstLetter};
    for (int k = 2; k <= 8; ++k)
        *options[k - 2] = numberOn(lines, k) > 0;
    // The way the game starts with: before the settings screen has been opened in this run it
    // is manual; afterwards the saved way when it is one the game menus know, else manual.
    // An unusable line 9 is not a failure here, only the manual way.
    Integer way = 0;
    s.gSelection = 0;
    if (s.gOptionsOpened && integerOn(lines, 9, &way) && isKnownWay(way))
        s.gSelection = way;
    s.gColorTransition = numberOn(lines, 10) > 0;
    Integer topic = 0;
    if (!integerOn(lines, 11, &topic))
        return false;
    s.gTopicIndex = topic;
    s.gSavedTopic = topic;
    if (s.gTopicIndex > s.gTopicCount)
        s.gTopicIndex = s.gTopicCount;
    return true;
}

// The settings screen's reading: options are only ever switched on; false at the first
// failing value, or when the design is one the screen cannot mark.
bool readOptionsSettings(SharedState &s, const QStringList &lines)
{
    if (!integerOn(lines, 1, &s.gDesign))
        return false;
    bool *const options[] = {&s.gSoundOn,       &s.gUseWikipedia, &s.gHiddenLetters, &s.gHardScore,
                             &s.gInfiniteScore, &s.gAgainstClock, &s.gFirstLetter};
    for (int k = 2; k <= 8; ++k) {
        if (numberOn(lines, k) > 0)
            *options[k - 2] = true;
    }
    if (numberOn(lines, 10) > 0)
        s.gColorTransition = true;
    // The way is taken whole, and a number too large for a whole number fails as on every
    // line. A way the game menus do not know (outside 0-4) becomes manual, as the game
    // screen's reader makes it: otherwise it would be written back and reach the game with
    // no way ticked.
    if (!integerOn(lines, 9, &s.gSelection))
        return false;
    if (!isKnownWay(s.gSelection))
        s.gSelection = 0;
    // The screen marks the design only after everything is read, and that is where an
    // unknown design fails.
    return s.gDesign >= 0 && s.gDesign <= 3;
}

}  // namespace

void eLoadDataGame(SharedState &s, Platform &platform)
{
    const auto lines = readSettingsLines(s);
    if (lines && readGameSettings(s, *lines)) {
        s.gSettingsLoaded = true;
        return;
    }
    setDefaultSettings(s);
    platform.beep();
    eSaveConfig(s, platform);
}

bool eLoadDataOptions(SharedState &s, Platform &platform, SettingsChecks *checks)
{
    const auto lines = readSettingsLines(s);
    if (lines && readOptionsSettings(s, *lines))
        return true;
    s.gDesign = 0;
    s.gSoundOn = true;
    s.gFirstLetter = true;
    checks->wikipedia = true;
    platform.beep();
    eSaveData(s, platform, *checks);
    return false;
}

}  // namespace qx

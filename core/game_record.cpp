/*
 * Converts a game's result and way of play to the words the record stores and back, and computes
 * the figures shown from past games. One table serves both directions of the result words.
 * streaksOf folds nextStreak over the results in the order given, so the games must come oldest
 * first. The functions keep no state between calls.
 */
#include "core/game_record.h"

#include <algorithm>
#include <cmath>

namespace qx {

namespace {

struct ResultName {
    GameResult result;
    const char *code;
};

// A result added to GameResult needs its row here: without one, resultCode gives a null string and
// no stored word reads back to it.
constexpr ResultName kResultNames[] = {
    {GameResult::Won, "won"},
    {GameResult::Lost, "lost"},
    {GameResult::TimedOut, "clock"},
    {GameResult::Abandoned, "abandoned"},
};

}  // namespace

QString resultCode(GameResult result)
{
    for (const ResultName &name : kResultNames) {
        if (name.result == result)
            return QString::fromLatin1(name.code);
    }
    return QString();
}

bool fromResultCode(const QString &code, GameResult *result)
{
    for (const ResultName &name : kResultNames) {
        if (code == QLatin1String(name.code)) {
            *result = name.result;
            return true;
        }
    }
    return false;
}

QString modeCode(const FinishedGame &game)
{
    // Asked first because a network game read by fromModeCode has classic set as well; the other
    // way round it would be stored as "classic".
    if (game.network)
        return QStringLiteral("network");
    return game.classic ? QStringLiteral("classic") : QStringLiteral("arcade");
}

bool fromModeCode(const QString &code, FinishedGame *game)
{
    // An unknown word is refused before either field is written, so *game stays as it was.
    if (code != QLatin1String("arcade") && code != QLatin1String("classic") && code != QLatin1String("network"))
        return false;
    game->network = code == QLatin1String("network");
    game->classic = code != QLatin1String("arcade");
    return true;
}

bool FinishedGame::operator==(const FinishedGame &o) const
{
    return when == o.when && english == o.english && classic == o.classic && network == o.network && topic == o.topic
        && phrase == o.phrase
        && result == o.result && strikes == o.strikes && points == o.points && score == o.score
        && seconds == o.seconds && hard == o.hard && infinite == o.infinite && clock == o.clock
        && hiddenLetters == o.hiddenLetters && firstLetter == o.firstLetter;
}

int nextStreak(int previous, GameResult result)
{
    return result == GameResult::Won ? previous + 1 : 0;
}

Streaks streaksOf(const QVector<GameResult> &results)
{
    Streaks streaks;
    for (GameResult result : results) {
        // Won, Won, Lost, Won takes current through 1, 2, 0, 1 and leaves best at 2.
        streaks.current = nextStreak(streaks.current, result);
        streaks.best = std::max(streaks.best, streaks.current);
    }
    return streaks;
}

StrikeDistribution strikeDistribution(const QVector<FinishedGame> &games)
{
    StrikeDistribution distribution{};
    for (const FinishedGame &game : games) {
        // A win never has six strikes (the sixth kills); a value out of range counts nowhere.
        if (game.result == GameResult::Won && game.strikes >= 0 && game.strikes <= kMostStrikesOfAWin)
            ++distribution[game.strikes];
    }
    return distribution;
}

int winPercent(int wins, int games)
{
    // 2 wins of 3 games are 66.67, shown as 67; 100.0 keeps the division from being a whole-number
    // one.
    return games <= 0 ? 0 : int(std::lround(100.0 * wins / games));
}

QString shownTopic(const QString &topic, bool english)
{
    if (!topic.trimmed().isEmpty())
        return topic;
    return english ? QStringLiteral("(NO TOPIC)") : QStringLiteral("(SIN TEMA)");
}

}  // namespace qx

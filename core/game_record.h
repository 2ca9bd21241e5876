#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>
#include <array>

namespace qx {

// How a game ended. A death by the clock is told apart from the other deaths (the sixth
// strike, a wrong answer); a game left for the next one or for the menu is abandoned.
enum class GameResult { Won, Lost, TimedOut, Abandoned };

// The word stored for a result in the record and its CSV ("won", "lost", "clock",
// "abandoned"), and back; fromResultCode gives false for any other word.
QString resultCode(GameResult result);
bool fromResultCode(const QString &code, GameResult *result);

struct FinishedGame;

// The word stored for a game's way of play ("arcade", "classic", "network"), and back;
// fromModeCode gives false for any other word.
QString modeCode(const FinishedGame &game);
bool fromModeCode(const QString &code, FinishedGame *game);

// One finished game as the record keeps it.
struct FinishedGame {
    QDateTime when;  // UTC; the recorder stamps a game that comes without one
    bool english = false;
    bool classic = false;
    bool network = false;  // a round across computers, judged by the host (played as classic)
    QString topic;
    QString phrase;  // in capitals, accents kept, as the board shows it at the end
    GameResult result = GameResult::Abandoned;
    int strikes = 0;
    int points = 0;  // won or lost by this game (0 in classic mode and when abandoned)
    // The arcade score the game left, for a score that can be lost; -1 when there is none
    // (classic mode, the infinite score, an abandoned game).
    int score = -1;
    int seconds = 0;  // from the start of the game to its end
    // The options in force.
    bool hard = false;
    bool infinite = false;
    bool clock = false;
    bool hiddenLetters = false;
    bool firstLetter = false;

    bool operator==(const FinishedGame &other) const;
};

// Where the game screen reports each game that ends. Recording never stops the game: the
// recorder deals with its own failures.
class GameRecorder {
public:
    virtual ~GameRecorder() = default;
    virtual void record(const FinishedGame &game) = 0;
};

// ---- the figures, as functions of the games in the order they were played ----

constexpr int kMostStrikesOfAWin = 5;

// The run of wins that a game with `result` leaves after a run of `previous`: a win adds one,
// anything else (a death, a game left unfinished) ends the run.
int nextStreak(int previous, GameResult result);

struct Streaks {
    int current = 0;
    int best = 0;
};
Streaks streaksOf(const QVector<GameResult> &results);

// How many wins took 0, 1, ... 5 strikes.
using StrikeDistribution = std::array<int, kMostStrikesOfAWin + 1>;
StrikeDistribution strikeDistribution(const QVector<FinishedGame> &games);

// What the statistics window and `--stats` show.
struct StatsSummary {
    int games = 0;
    int wins = 0;
    Streaks streaks;
    int bestScore = -1;  // -1: no game left a score
    StrikeDistribution distribution{};
    int lastWinStrikes = -1;  // the strikes of the last game when it was a win, else -1
};

struct TopicFigures {
    QString topic;
    int games = 0;
    int wins = 0;
    int best = 0;  // the most points one of its games won (0 when none was won)
};

// Whole percent of wins, rounded to the nearest (0 for no game).
int winPercent(int wins, int games);

// The topic as the figures name it: the classic entry's game without a topic gets a name.
QString shownTopic(const QString &topic, bool english);

}  // namespace qx

// The record of games: each game that ends, or is left while in play, is reported to the
// recorder with what it was played with.

#include "game/frm_game.h"

#include "core/platform.h"

#include <utility>

namespace qx {

namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

}  // namespace

void FrmGame::recordGameStart()
{
    const SharedState &s = state();
    m_game = FinishedGame{};
    m_game.english = s.gEnglish;
    m_game.classic = s.gClassicMode;
    m_game.network = m_round.judgedElsewhere();
    m_game.topic = s.gTopicName;
    // As the board shows it, accents kept, without the blanks that pad its rows.
    m_game.phrase = s.gPhraseCopy.simplified();
    m_game.hard = s.gHardScore;
    m_game.infinite = s.gInfiniteScore;
    m_game.clock = s.gAgainstClock;
    m_game.hiddenLetters = s.gHiddenLetters;
    m_game.firstLetter = s.gFirstLetter;
    m_gameStart = platform().currentTime();
}

// Reports the game in play with its result and forgets it, so that it is reported once.
static void report(GameRecorder *recorder, FinishedGame &game, QTime &start, QTime now, int strikes)
{
    // The time of day: a game across midnight counts from the day before.
    int seconds = start.secsTo(now);
    if (seconds < 0)
        seconds += kSecondsPerDay;
    game.seconds = seconds;
    game.strikes = strikes;
    start = QTime();
    if (recorder)
        recorder->record(game);
}

void FrmGame::recordGameEnd()
{
    const SharedState &s = state();
    if (!m_gameStart.isValid())
        return;
    if (s.gState == 3)
        m_game.result = GameResult::Won;
    else
        // The clock's death is the one that finds it still running at 0:00 (eFinalStep stops it after).
        m_game.result = tmrTime.isActive() && fClockMin == 0 && fClockSec == 0 ? GameResult::TimedOut : GameResult::Lost;
    const bool realScore = !s.gClassicMode && !s.gInfiniteScore;
    m_game.points = s.gClassicMode ? 0 : int(s.gPoints);
    m_game.score = realScore ? int(s.gScoreTarget) : -1;
    m_game.strikes = s.gMistakes;
    m_gameEnd = platform().currentTime();
    // A round across computers lost before the round's end has its phrase still hidden: it
    // is recorded when the phrase comes (recordRevealedPhrase).
    if (m_round.phraseKnown())
        recordRevealedPhrase();
}

void FrmGame::recordRevealedPhrase()
{
    if (!m_gameEnd.isValid())
        return;
    // As the board shows it at the end, accents kept: across computers the host's phrase.
    if (m_game.network)
        m_game.phrase = m_round.shown().simplified();
    report(m_recorder, m_game, m_gameStart, std::exchange(m_gameEnd, QTime()), m_game.strikes);
}

void FrmGame::recordAbandonedGame()
{
    const SharedState &s = state();
    if (s.gState != 1 || !m_gameStart.isValid())
        return;
    m_game.result = GameResult::Abandoned;
    m_game.points = 0;
    m_game.score = -1;
    report(m_recorder, m_game, m_gameStart, platform().currentTime(), s.gMistakes);
}

void FrmGame::mStats_Click()
{
    host().showScreen(ScreenId::Stats);
}

}  // namespace qx

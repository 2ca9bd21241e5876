#include "core/round_rules.h"

#include "core/game_rules.h"
#include "core/text_utils.h"

#include <cmath>

namespace qx {

HelpChoice chooseHelpLetter(const QString &phrase, const QString &board)
{
    if (phrase.size() < 3)
        return {QString(), HelpChoice::TooShort};
    // Folded, so that an A and an Á are one letter repeated, while Ñ stays apart from N.
    // A mark shown from the start (a hyphen) is no letter to give away.
    QString letters;
    for (QChar c : board)
        if (isGuessable(c))
            letters += c;
    eFoldAccents(letters);
    // Marks can leave a phrase of three characters with a single letter to find; giving it
    // away would win the game before it began.
    if (letters.size() == 1)
        return {QString(), HelpChoice::TooShort};
    for (QChar c : letters) {
        if (letters.count(c) == 1)
            return {QString(c), HelpChoice::None};
    }
    return {QString(), HelpChoice::AllRepeat};
}

int clockAllowance(int characters, bool hiddenLetters)
{
    const double n = characters < 1 ? 1 : characters;
    // In floating point and only then cut to seconds: the published allowances (1:15 for
    // twelve characters) come out of exactly this order of operations.
    const int seconds = int(std::floor((360 / n + 2 * n) * 1.4));
    return hiddenLetters ? 3 * seconds : seconds;
}

ClockTime clockTime(int totalSeconds)
{
    return {totalSeconds / 60, totalSeconds % 60};
}

ClockTime clockStep(ClockTime time)
{
    if (time.seconds > 0)
        return {time.minutes, time.seconds - 1};
    if (time.minutes > 0)
        return {time.minutes - 1, 59};
    return time;
}

QString clockText(ClockTime time)
{
    return QStringLiteral("%1:%2").arg(time.minutes).arg(time.seconds, 2, 10, QLatin1Char('0'));
}

Number roundHalfEven(Number x)
{
    const Number down = std::floor(x);
    const Number fraction = x - down;
    if (fraction > 0.5)
        return down + 1;
    if (fraction < 0.5)
        return down;
    return std::fmod(down, 2) == 0 ? down : down + 1;
}

Long gamePoints(const GameOutcome &game)
{
    // The entry screens never give a phrase without a letter; should one come, it scores as
    // a one-letter phrase instead of dividing by zero.
    const Number letters = qMax(game.letters, 1);
    if (!game.victory) {
        const Number most = game.hardScore ? 3000 : 1000;
        return Long(std::floor(-(most - most * game.revealed / letters)));
    }
    const int left = 900 - 20 * game.revealed;  // whole numbers; the divisions keep fractions
    const Number base = left / Number(game.hardScore ? 2 * (game.mistakes + 1) : game.mistakes + 1);
    // The help letter and the phrase's hint cost a letter's share each.
    const int helps = int(game.helpUsed) + int(game.hintShown);
    const Number help = helps * roundHalfEven(base / letters);
    const Number time = std::floor(game.secondsLeft / 2.0);
    Number points = std::floor(base - help) + time;
    if (game.answerWritten)
        points = std::floor(points * 1.5);
    return Long(points);
}

}  // namespace qx

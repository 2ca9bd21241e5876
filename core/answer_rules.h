#pragma once

#include <QString>


// The rules of a written answer, as functions of plain values: how a typed answer is judged
// against the phrase and when a right one earns the bonus. FrmGame::eEnterWord asks for the
// answer and applies them (answer.cpp).

namespace qx {

enum class AnswerVerdict {
    None,   // blank or cancelled: the game goes on untouched
    Right,  // a victory
    Wrong,  // instant death
};

// The typed answer in capitals with the five acute vowels made plain. Nothing else is folded
// and nothing is trimmed: a Ü or a grave accent stays, and so do the blanks as typed.
QString foldAnswer(const QString &typed);

// `phrase` is the game's phrase as kept for comparison: capitals, accents folded, single
// blanks between words.
AnswerVerdict judgeAnswer(const QString &typed, const QString &phrase);

// A right answer earns the bonus when fewer than half of the letters had been revealed.
constexpr bool earnsAnswerBonus(int revealed, int letters) { return 2 * revealed < letters; }

}  // namespace qx

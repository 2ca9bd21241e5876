#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// How a phrase sits on the game's board of 3 rows of 14 slots, as values: which slot shows
// which character, which of them are letters to find and which are shown from the start, and
// where the board's frame ends. The game screen lays its board out from this and the topic
// inventor's preview draws the same plan, so a phrase looks in the preview as it will in a game.

namespace qx {

enum class SlotKind {
    Blank,  // a blank: no character, no underline
    Given,  // a mark no key can find (a hyphen, an apostrophe): shown from the start
    Letter  // a letter or digit to find: underlined, hidden until guessed
};

struct BoardSlot {
    QChar character;
    SlotKind kind = SlotKind::Blank;
};

struct BoardPlan {
    QString text;             // the board text, slot k (1-based) is text[k - 1]; at most 42
    QList<BoardSlot> cells;   // one per character of text
    int letterCount = 0;      // the letters to find (the counter's YY)
    int lastShownSlot = 0;    // the last slot that is not a blank (the counter sits below it); 0 when none
    int frameWidth = 0;       // twips: the right edge of the rightmost slot that is not a blank
    int frameBottom = 0;      // twips: the bottom edge of lastShownSlot
    bool cut = false;         // the phrase needed a fourth row and lost its tail
    bool overflow = false;    // the laid-out text ran past the 42 slots and lost its tail
};

// The plan of a board text as the game holds it (gPhraseBoard, already laid out in rows).
// `toFind` marks slots that are letters whatever their character: across computers a hidden
// letter reaches the player as a blank.
BoardPlan planBoardText(const QString &boardText, const QByteArray &toFind = {});

// The plan of a phrase in capitals: laid out in rows as a game lays it (boardLayout), then
// planned as planBoardText does.
BoardPlan planPhrase(const QString &phrase);

// What keeps a phrase from being played as typed, in the order a player should mend them.
enum class PhraseWarning {
    None,
    NoLetter,  // nothing to guess: only blanks and marks
    Cut,       // needs a fourth row: the tail is lost
    Overflow   // runs past the last slot: the tail is lost
};
PhraseWarning phraseWarning(const BoardPlan &plan);

// The warning in the game's language; empty for a playable phrase.
QString phraseWarningText(PhraseWarning warning, bool english);

}  // namespace qx

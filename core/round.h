#pragma once

#include "core/answer_rules.h"
#include "core/net_message.h"
#include "core/round_rules.h"

#include <QList>
#include <QObject>
#include <QString>

// One phrase played from its start to its end, with no widget: the board text and which of its
// slots are found, the strikes in order, the state, the judging of a key and of a written
// answer, the help letter, the clock's time left and the points. Whoever plays a round runs one
// of these and asks it to judge; whoever shows a round draws what it says. The game screen runs
// one for its own games, the host one per player; a player across computers runs none and
// draws the host's view of its round.

namespace qx {

// What a key did to the round.
enum class KeyVerdict {
    Found,         // new letters revealed
    Strike,        // not in the phrase and not tried before: one more mistake
    Repeat,        // found or struck before: costs nothing
    NotGuessable,  // no key of the game can be this (a blank, a mark, two characters)
    Over           // no round in play
};

class Round : public QObject {
    Q_OBJECT
public:
    // The game's own numbers for a round's state (gState).
    enum State { Idle = 0, Playing = 1, Lost = 2, Won = 3 };
    static constexpr int kMaxMistakes = 6;

    explicit Round(QObject *parent = nullptr);
    // The same round in another object (the host keeps rounds in copyable records); observers
    // are not copied and nothing is emitted.
    void copyFrom(const Round &other) { m = other.m; }

    // A new round. `board`: the text as laid out on the slots (one character per slot, at most
    // 42); `shown`: the same text as the end reveals it (accents kept); `phrase`: the phrase a
    // written answer is compared with (capitals, accents folded).
    void start(const QString &board, const QString &shown, const QString &phrase);
    // No round any more (between games).
    void clear();

    // A round judged elsewhere (the host across computers), started from its board as the host
    // shows it: a hidden slot is a letter to find though its character is not here. Such a
    // round never judges a key, an answer or its clock: only the host's views move it.
    void startFromView(const BoardView &view);
    // The host's view after `key` (empty: not an answer to a key): what it revealed and
    // struck, and its end, as this round's verdict on that key.
    KeyVerdict followView(const QString &key, const BoardView &view);
    bool judgedElsewhere() const { return m.elsewhere; }
    // The end of a round judged elsewhere brings its phrase: the text the end reveals.
    void setShown(const QString &shown)
    {
        m.shown = shown;
        m.shownKnown = true;
    }
    // False while a round judged elsewhere has letters hidden that its end has not revealed.
    bool phraseKnown() const { return m.shownKnown; }

    // A key, folded as the keyboard folds it. `help`: the game gives it away (the help letter),
    // which costs its share of the points.
    KeyVerdict judgeKey(const QString &key, bool help = false);
    // Right wins at once, wrong is instant death, blank changes nothing.
    AnswerVerdict judgeAnswer(const QString &typed);
    // The letter the first-letter option would give, or why there is none.
    HelpChoice helpChoice() const;

    // The clock: an allowance in seconds, one second off per tick, a death at 0:00.
    void startClock(int seconds);
    void tick();
    int secondsLeft() const { return m.secondsLeft; }
    bool clockRuns() const { return m.clock; }

    // A round decided outside its own rules (the host ended it): a round in play takes the
    // result; a round already over keeps its own.
    void end(State result);

    State state() const { return m.state; }
    const QString &board() const { return m.board; }
    const QString &shown() const { return m.shown; }
    const QString &phrase() const { return m.phrase; }
    int slotCount() const { return int(m.board.size()); }
    bool isLetter(int slot) const;  // 0-based: a slot a key can find
    bool isFound(int slot) const;   // a letter slot revealed
    int letters() const { return m.letters; }
    // Runs of slots that are not blanks: the words on the board.
    int words() const;
    int found() const { return m.found; }
    // The slots the last key revealed (0-based), for the drawing of that key.
    const QList<int> &lastRevealed() const { return m.lastRevealed; }
    const QString &strikes() const { return m.strikes; }
    int mistakes() const { return int(m.strikes.size()); }
    bool helpUsed() const { return m.helpUsed; }
    bool answerWritten() const { return m.answerWritten; }

    // What the points of the round depend on, and the points (0 while it is in play).
    GameOutcome outcome(bool hardScore) const;
    Long points(bool hardScore) const;

signals:
    void keyJudged(const QString &key, qx::KeyVerdict verdict);
    void clockChanged(int secondsLeft);
    void ended(int state);

private:
    void finish(State result);

    // Everything the round holds, in one value, so that a copy of a round is one assignment.
    struct Data {
        QString board, folded, shown, phrase;
        QList<bool> letter;     // per slot: a letter to find
        QList<bool> slotFound;  // per slot: a letter slot found
        QList<int> lastRevealed;
        QString strikes;
        int letters = 0, found = 0, secondsLeft = 0;
        bool helpUsed = false, answerWritten = false, clock = false, elsewhere = false, shownKnown = true;
        State state = Idle;
    } m;
};

}  // namespace qx

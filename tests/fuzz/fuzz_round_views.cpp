// A round judged elsewhere, moved by whatever views its host sends: any views, in any order,
// valid or not (the reader refuses malformed ones, but the round must not rely on it). The
// round keeps its shape: its letters are fixed at the start, a found slot stays found with its
// character, the found count never falls nor passes the letters, the strikes only grow (at
// most six), an ended round moves no more, and what a view revealed is letters now found.

#include "core/round.h"
#include "tests/fuzz/fuzz_support.h"

using namespace qx;

namespace {

// Takes a view from the bytes: a slot count, then per slot one byte (its low bit: hidden; the
// rest: the character shown), a strike count and its strikes, a state.
BoardView takeView(const QByteArray &all, qsizetype &at)
{
    const auto next = [&]() -> uchar { return at < all.size() ? uchar(all.at(at++)) : 0; };
    BoardView v;
    const int count = next() % 48;
    for (int i = 0; i < count; ++i) {
        const uchar b = next();
        const bool hidden = b & 1;
        v.hidden += char(hidden ? 1 : 0);
        v.board += hidden ? QChar(u' ') : QChar(u' ' + (b >> 1));
    }
    // Now and then a mask that does not fit its board.
    if (next() % 8 == 0)
        v.hidden.chop(1);
    const int strikes = next() % 9;
    for (int i = 0; i < strikes; ++i)
        v.strikes += QChar(u'A' + next() % 27);
    v.state = RoundState(1 + next() % 3);
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray all = fuzz::bytes(data, size);
    qsizetype at = 0;
    Round round;
    round.startFromView(takeView(all, at));
    const int letters = round.letters();
    QX_FUZZ_CHECK(round.found() <= letters && round.judgedElsewhere());
    for (int step = 0; step < 64 && at < all.size(); ++step) {
        const QString board = round.board(), strikes = round.strikes();
        const int found = round.found();
        const Round::State state = round.state();
        const KeyVerdict verdict = round.followView(QStringLiteral("A"), takeView(all, at));
        QX_FUZZ_CHECK(round.letters() == letters && round.slotCount() == board.size());
        QX_FUZZ_CHECK(round.found() >= found && round.found() <= letters);
        QX_FUZZ_CHECK(round.strikes().startsWith(strikes) && round.mistakes() <= Round::kMaxMistakes);
        for (int i = 0; i < board.size(); ++i)
            QX_FUZZ_CHECK(!round.isFound(i) || round.board().at(i) == board.at(i) || round.lastRevealed().contains(i));
        for (const int slot : round.lastRevealed())
            QX_FUZZ_CHECK(round.isLetter(slot) && round.isFound(slot));
        if (state != Round::Playing)
            QX_FUZZ_CHECK(round.state() == state && verdict == KeyVerdict::Over);
        // It never judges on its own.
        QX_FUZZ_CHECK(round.judgeKey(QStringLiteral("Z")) == KeyVerdict::Over);
    }
    return 0;
}

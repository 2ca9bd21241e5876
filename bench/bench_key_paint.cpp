// What a key costs from its press to the painted window: the game screen judges the key and
// draws the result, then the whole window is painted (QWidget::grab, as the screen would be
// after the key). The floor is a bare window of the same size painted the same way, in the
// same run; the figures are medians and the ratio to that floor.
//   build/bench/bench_key_paint [rounds]

#include "support/play_table.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <algorithm>

using namespace qx;

namespace {

double median(QList<qint64> samples)
{
    std::sort(samples.begin(), samples.end());
    return samples.isEmpty() ? 0 : double(samples.at(samples.size() / 2)) / 1000.0;  // µs
}

template <typename Step>
qint64 timed(Step step)
{
    QElapsedTimer clock;
    clock.start();
    step();
    return clock.nsecsElapsed();
}

}  // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200;
    PlayTable t;
    t.g.show();
    QWidget bare;
    bare.resize(t.g.size());
    bare.show();
    QList<qint64> floor, found, strike, repeat;
    for (int round = 0; round < rounds; ++round) {
        // A new game as the play button gives one: reset, then started.
        t.g.eResetGame();
        t.start(QStringLiteral("SOL Y LUNA DE PAPEL"));
        t.g.grab();
        floor << timed([&] { bare.grab(); });
        found << timed([&] {
            t.g.eEnterKey(QStringLiteral("S"));
            t.g.grab();
        });
        strike << timed([&] {
            t.g.eEnterKey(QStringLiteral("Q"));
            t.g.grab();
        });
        repeat << timed([&] {
            t.g.eEnterKey(QStringLiteral("S"));
            t.g.grab();
        });
    }
    QTextStream out(stdout);
    const double bareUs = median(floor);
    out << QStringLiteral("bare window paint %1 us\n").arg(bareUs, 0, 'f', 0);
    for (const auto &[name, samples] : {std::pair{"found", found}, {"strike", strike}, {"repeat", repeat}}) {
        const double us = median(samples);
        out << QStringLiteral("key (%1) to paint %2 us, %3 x the bare window\n")
                   .arg(QLatin1String(name))
                   .arg(us, 0, 'f', 0)
                   .arg(us / bareUs, 0, 'f', 2);
    }
    return 0;
}

// What watching the topic folder costs the game: starting the watch (the folder and its first
// 1,000 files) and the store read again after one file is added, beside the start-up load of
// the same folder in the same run (the floor: a reload can hardly be cheaper than a load).
// Medians of interleaved rounds; the ratios are the figures to compare between builds.
//   build/bench/bench_topic_watch [rounds]

#include "core/topic_watcher.h"
#include "core/topic_edit.h"
#include "core/topics.h"
#include "support/fake_platform.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace qx;

namespace {

void writeTopics(const ProgramFolder &folder, int count)
{
    for (int t = 0; t < count; ++t) {
        QByteArray text = "TEMA " + QByteArray::number(t) + " [espa\xF1ol]\r\n";
        for (int r = 1; r <= 50; ++r)
            text += "frase n\xFAmero " + QByteArray::number(r) + " del tema\r\n";
        folder.write(QStringLiteral("Temas/tema%1.txt").arg(t, 5, 10, QLatin1Char('0')), text);
    }
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double ms(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

void benchCount(int count, int rounds)
{
    ProgramFolder folder;
    writeTopics(folder, count);
    FakePlatform platform;
    std::vector<double> load, watch, reload, seen;
    for (int i = 0; i < rounds; ++i) {
        SharedState s = folder.state();
        QElapsedTimer clock;
        clock.start();
        eLoadWords(s);
        load.push_back(ms(clock));

        TopicWatcher watcher(s, platform, [] { return false; });
        clock.restart();
        watcher.watch();
        watch.push_back(ms(clock));

        // One topic added and taken away again, so every round starts from the same folder: from
        // the write to the store read again (the settling wait included), and what the watch
        // then does, timed alone (the reload and the new watch).
        QSignalSpy reloaded(&watcher, &TopicWatcher::reloaded);
        const QString added = QStringLiteral("Temas/nuevo%1.txt").arg(i);
        clock.restart();
        folder.write(added, "NUEVO [espa\xF1ol]\r\nuno\r\ndos\r\n");
        if (!reloaded.wait(10000) || s.gTopicCount != count)
            qFatal("the watch did not read the added topic");
        seen.push_back(ms(clock));
        const QStringList before = s.loadedTopicFiles;
        clock.restart();
        reloadTopics(s, before);
        watcher.watch();
        reload.push_back(ms(clock));
        QFile::remove(folder.file(added));
    }
    const double l = median(load), w = median(watch), r = median(reload), e = median(seen);
    std::printf("%6d topics: load %8.2f ms  watch %6.2f ms (%.2f of a load)  reload and watch %8.2f ms (%.2f of a "
                "load)  seen after %7.1f ms\n",
                count, l, w, w / l, r, r / l, e);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    std::printf("topic watch, warm, median of %d rounds\n", rounds);
    for (int count : {20, 2000, 20000})
        benchCount(count, rounds);
    return 0;
}

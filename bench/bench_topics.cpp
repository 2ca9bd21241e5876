// The start-up load of a large topic collection, beside `cat` of the same files in the same run,
// and the listing of a folder of 200,000 names beside Qt's own walk of it.
// A shared machine is noisy, so load and cat take turns, each timed many times, and the
// figures are medians; the ratio load / cat is the figure to compare between builds.
//   build/bench/bench_topics [rounds]

#include "core/topics.h"
#include "support/program_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace qx;

namespace {

// Full topic files of 51 lines, as the inventor and the sample write them.
QStringList writeTopics(const ProgramFolder &folder, int count, qint64 *bytes)
{
    QStringList names;
    *bytes = 0;
    for (int t = 0; t < count; ++t) {
        QByteArray text = "TEMA " + QByteArray::number(t) + " [espa\xF1ol]\r\n";
        for (int r = 1; r <= 50; ++r)
            text += "frase n\xFAmero " + QByteArray::number(r) + " del tema\r\n";
        const QString name = QStringLiteral("Temas/tema%1.txt").arg(t, 5, 10, QLatin1Char('0'));
        folder.write(name, text);
        names << name;
        *bytes += text.size();
    }
    return names;
}

double milliseconds(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// One load into a fresh store; the store is freed outside the timing.
double timeLoad(const ProgramFolder &folder, int count)
{
    SharedState s = folder.state();
    QElapsedTimer clock;
    clock.start();
    eLoadWords(s);
    const double ms = milliseconds(clock);
    if (s.gTopicCount != count - 1 || s.gTopics.last()[50] != QString::fromUtf8("FRASE NÚMERO 50 DEL TEMA"))
        qFatal("the load did not read every topic");
    return ms;
}

double timeCat(const ProgramFolder &folder, const QStringList &names)
{
    QProcess cat;
    cat.setWorkingDirectory(folder.path());
    cat.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    cat.start(QStringLiteral("cat"), names);
    if (!cat.waitForFinished(-1) || cat.exitCode() != 0)
        qFatal("cat failed");
    return milliseconds(clock);
}

// Heap bytes the loaded store holds, per byte of the topic files.
double storeBytesPerFileByte(const ProgramFolder &folder, qint64 fileBytes)
{
    const size_t before = mallinfo2().uordblks;
    SharedState s = folder.state();
    eLoadWords(s);
    const size_t after = mallinfo2().uordblks;
    return double(after - before) / double(fileBytes);
}

void benchCount(int count, int rounds)
{
    ProgramFolder folder;
    qint64 bytes = 0;
    const QStringList names = writeTopics(folder, count, &bytes);
    timeLoad(folder, count);  // warm the page cache and the collator
    timeCat(folder, names);
    std::vector<double> load, cat;
    for (int i = 0; i < rounds; ++i) {
        load.push_back(timeLoad(folder, count));
        cat.push_back(timeCat(folder, names));
    }
    const double l = median(load), c = median(cat);
    std::printf("%6d files: load %8.2f ms  cat %8.2f ms  load/cat %.2f  store %.2f bytes per file byte\n", count, l,
                c, l / c, storeBytesPerFileByte(folder, bytes));
    std::fflush(stdout);
}

// The listing alone of a folder of many names, beside a bare walk of Qt's own directory listing
// (which skips names that are not UTF-8, and which the topic folder was once listed with).
void benchListing(int count, int rounds)
{
    ProgramFolder folder;
    QDir().mkpath(folder.file(QStringLiteral("Temas")));
    for (int t = 0; t < count; ++t) {
        QFile file(folder.file(QStringLiteral("Temas/tema%1.txt").arg(t, 6, 10, QLatin1Char('0'))));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the topics");
    }
    const QString topics = folder.file(QStringLiteral("Temas"));
    std::vector<double> listing, walk;
    for (int i = 0; i <= rounds; ++i) {
        QElapsedTimer clock;
        clock.start();
        // The list stops at the 32,767 topics an index can reach; every name is read and sorted.
        if (listTopicFolder(topics).topics.size() != std::min(count, 32767))
            qFatal("the listing missed topics");
        const double listed = milliseconds(clock);
        clock.restart();
        int walked = 0;
        for (QDirIterator it(topics, QDir::Files | QDir::Hidden); it.hasNext(); it.next())
            ++walked;
        const double bare = milliseconds(clock);
        if (walked != count)
            qFatal("the walk missed files");
        if (i > 0) {  // the first round warms the caches
            listing.push_back(listed);
            walk.push_back(bare);
        }
    }
    const double l = median(listing), w = median(walk);
    std::printf("%6d names: listing %8.2f ms  Qt's bare walk %8.2f ms  listing/walk %.2f\n", count, l, w, l / w);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 11;
    std::printf("topic loading, warm, median of %d interleaved rounds\n", rounds);
    for (int count : {2000, 20000})
        benchCount(count, rounds);
    benchListing(200000, rounds);
    return 0;
}

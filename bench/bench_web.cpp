// Browser players at scale: the whole program hosts from its host window (the live table and
// the round table redrawn as in play) and its page's WebSocket takes scripted players, run in
// processes of their own, and real headless Chromium players (tests/browser/browser_player.py).
// Each player presses a key a person's time after the last board came (250 to 750 ms) and
// times key to board. Measured: the host's CPU over the rounds and key to board (median,
// p99), with one player and then with more, in the same run, since only ratios travel
// between machines. Run by hand:
//   build/bench/bench_web [CHROMIUM_PLAYERS] [CROWD...]     (default 3, and 40 100 200 300 500)
// The host window seats 40 players, so the rows beyond are of its host and door alone (the
// same NetHost and WebGate, without the window's tables), with as many seats as players.
// Crowd mode, started by the bench itself: bench_web --crowd PORT ROOM FIRST COUNT

#include "core/net_round.h"
#include "screens/frm_menu.h"
#include "screens/frm_net_host.h"
#include "screens/frm_net_play.h"
#include "support/started_program.h"
#include "tests/net/net_bots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QRandomGenerator>
#include <QSocketNotifier>
#include <QWebSocket>
#include <functional>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace qx;
using namespace qx::test;

namespace {

const QString kKeys = QStringLiteral("EAOSRNIDLCTUMPBGVYQHFZJÑXKW0123456789");
const QString kPhrase = QStringLiteral("EL VELOZ MURCIÉLAGO HINDÚ COMÍA FELIZ KIWI");
constexpr int kRounds = 2;

// ---- the crowd: scripted browser players in a process of their own ----

class CrowdPlayer : public QObject {
public:
    CrowdPlayer(const QUrl &url, const QString &origin, const QString &name, std::vector<qint64> *times)
        : m_socket(origin), m_name(name), m_times(times)
    {
        connect(&m_socket, &QWebSocket::connected, this, [this] {
            NetMessage hello;
            hello.type = NetType::Hello;
            hello.version = kNetProtocolVersion;
            hello.text = m_name;
            m_socket.sendBinaryMessage(encodeMessage(hello));
        });
        connect(&m_socket, &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &frame) { read(frame); });
        // A ping every 5 s, as the page sends, or the host takes the player for gone.
        connect(&m_ping, &QTimer::timeout, this, [this] {
            NetMessage ping;
            ping.type = NetType::Ping;
            ping.number = 1;
            m_socket.sendBinaryMessage(encodeMessage(ping));
        });
        m_ping.start(5000);
        m_socket.open(url);
    }
    bool joined = false;

private:
    void read(const QByteArray &frame)
    {
        const std::optional<NetMessage> m = decodeMessage(frame);
        if (!m)
            return;
        if (m->type == NetType::Welcome)
            joined = true;
        if (m->type == NetType::Round) {
            m_next = 0;
            m_round = m->number;
        }
        if (m->type == NetType::Board && m_sent.isValid()) {
            m_times->push_back(m_sent.nsecsElapsed() / 1000);
            m_sent.invalidate();
        }
        if ((m->type == NetType::Round || m->type == NetType::Board) && m->view.state == RoundState::Playing)
            QTimer::singleShot(250 + QRandomGenerator::global()->bounded(500), this, [this] { press(); });
    }
    void press()
    {
        if (m_next >= kKeys.size())
            return;
        NetMessage guess;
        guess.type = NetType::Guess;
        guess.number = m_round;
        guess.text = QString(kKeys.at(m_next++));
        m_sent.start();
        m_socket.sendBinaryMessage(encodeMessage(guess));
    }
    QWebSocket m_socket;
    QString m_name;
    std::vector<qint64> *m_times;
    QElapsedTimer m_sent;
    QTimer m_ping;
    int m_next = 0;
    int m_round = 0;
};

// Joins COUNT players, says "joined" once all are in, then on every line of stdin prints the
// key-to-board times gathered since (microseconds) and forgets them; ends with stdin.
int runCrowd(const QStringList &args)
{
    const quint16 port = quint16(args.at(0).toUInt());
    const QUrl url(QStringLiteral("ws://127.0.0.1:%1/ws?room=%2").arg(port).arg(args.at(1)));
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
    const int first = args.at(2).toInt(), count = args.at(3).toInt();
    std::vector<qint64> times;
    std::vector<std::unique_ptr<CrowdPlayer>> players;
    // A class comes in over a few seconds, not in one instant: the host keeps at most 64
    // connections waiting for their greeting and closes the rest.
    for (int i = 0; i < count; ++i) {
        players.push_back(std::make_unique<CrowdPlayer>(url, origin, QStringLiteral("Web%1").arg(first + i), &times));
        waitUntil([] { return false; }, 10);
    }
    const auto joined = [&] { return std::count_if(players.begin(), players.end(), [](const auto &p) { return p->joined; }); };
    if (!waitUntil([&] { return joined() == count; }, 30000))
        std::fprintf(stderr, "crowd: %d of %d joined\n", int(joined()), count);
    std::printf("joined\n");
    std::fflush(stdout);
    QSocketNotifier input(0, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char line[64];
        if (!std::fgets(line, sizeof line, stdin)) {
            QCoreApplication::quit();
            return;
        }
        for (const qint64 t : times)
            std::printf("%lld ", t);
        std::printf("\n");
        std::fflush(stdout);
        times.clear();
    });
    return QCoreApplication::exec();
}

// ---- the host side ----

struct Crowd {
    std::vector<std::unique_ptr<QProcess>> processes;
    bool start(const QString &self, quint16 port, const QString &room, int players)
    {
        // A hundred players a process, so the crowd's own loop does not weigh on the times.
        for (int first = 0; first < players; first += 100) {
            auto p = std::make_unique<QProcess>();
            p->start(self, {QStringLiteral("--crowd"), QString::number(port), room, QString::number(first),
                            QString::number(qMin(100, players - first))});
            processes.push_back(std::move(p));
        }
        for (auto &p : processes) {
            if (!waitUntil([&] { return p->canReadLine(); }, 60000) || p->readLine().trimmed() != "joined")
                return false;
        }
        return true;
    }
    std::vector<qint64> times()
    {
        std::vector<qint64> all;
        for (auto &p : processes) {
            p->write("report\n");
            waitUntil([&] { return p->canReadLine(); }, 10000);
            for (const QByteArray &t : p->readLine().trimmed().split(' ')) {
                if (!t.isEmpty())
                    all.push_back(t.toLongLong());
            }
        }
        return all;
    }
    ~Crowd()
    {
        for (auto &p : processes) {
            p->closeWriteChannel();
            if (!p->waitForFinished(5000))
                p->kill();
        }
    }
};

class Chromium {
public:
    explicit Chromium(const QString &script)
    {
        m_process.start(QStringLiteral("/usr/bin/python3"), {script, QStringLiteral("1280"), QStringLiteral("800")});
        ready = m_process.waitForStarted(10000) && read().value(QStringLiteral("ready")).toBool();
    }
    QJsonObject ask(const QJsonObject &command)
    {
        m_process.write(QJsonDocument(command).toJson(QJsonDocument::Compact) + '\n');
        return read();
    }
    ~Chromium()
    {
        m_process.write("{\"quit\":true}\n");
        if (!m_process.waitForFinished(20000))
            m_process.kill();
    }
    bool ready = false;
    int next = 0;

private:
    QJsonObject read()
    {
        waitUntil([&] { return m_process.canReadLine() || m_process.state() != QProcess::Running; }, 60000);
        return QJsonDocument::fromJson(m_process.readLine()).object();
    }
    QProcess m_process;
};

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double percentile(std::vector<qint64> &v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return double(v[std::min(v.size() - 1, size_t(p * double(v.size())))]) / 1000.0;
}

struct Figures {
    int players = 0;
    double cpuPercent = 0, medianMs = 0, p99Ms = 0, chromiumMedianMs = 0, chromiumP99Ms = 0;
    size_t keys = 0, chromiumKeys = 0;
};

// The host as the bench drives it: the host window itself, or its host and door alone with
// more seats than the window's 40.
struct HostSide {
    NetHost &net;
    WebGate &gate;
    std::function<void()> startRound;
    QString address;
};

// Rounds with `scripted` crowd players and `browsers` Chromium players until every one is done.
Figures measure(HostSide host, const QString &self, const QString &script, int scripted, int browsers)
{
    Figures f;
    f.players = scripted + browsers;
    NetHost &net = host.net;
    waitUntil([&] { return net.connectedCount() == 0; }, 10000);
    Crowd crowd;
    if (!crowd.start(self, host.gate.port(), host.gate.roomCode(), scripted))
        std::fprintf(stderr, "the crowd did not join\n");
    std::vector<std::unique_ptr<Chromium>> chromium;
    for (int i = 0; i < browsers; ++i) {
        chromium.push_back(std::make_unique<Chromium>(script));
        chromium.back()->ask({{QStringLiteral("open"), host.address}});
        chromium.back()->ask({{QStringLiteral("join"), QJsonObject{{QStringLiteral("room"), host.gate.roomCode()},
                                                                  {QStringLiteral("name"), QStringLiteral("Chromium%1").arg(i + 1)}}}});
    }
    if (!waitUntil([&] { return net.connectedCount() == scripted + browsers; }, 30000))
        std::fprintf(stderr, "only %d of %d players joined\n", net.connectedCount(), scripted + browsers);
    std::vector<qint64> chromiumTimes;
    const double cpu0 = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    for (int round = 0; round < kRounds; ++round) {
        host.startRound();
        for (auto &c : chromium) {
            c->ask({{QStringLiteral("until"), QStringLiteral("playing")}});
            c->next = 0;
        }
        // The browsers press in turn, each after a person's pause, until each is done.
        while (net.roundOpen()) {
            bool any = false;
            for (auto &c : chromium) {
                if (c->next >= kKeys.size())
                    continue;
                const QJsonObject r = c->ask({{QStringLiteral("timed_key"), QString(kKeys.at(c->next++))}});
                if (r.value(QStringLiteral("ms")).toDouble() >= 0) {
                    chromiumTimes.push_back(qint64(r.value(QStringLiteral("ms")).toDouble() * 1000));
                    any = any || r.value(QStringLiteral("playing")).toBool();
                }
            }
            waitUntil([] { return false; }, 250 + QRandomGenerator::global()->bounded(500));
            if (!any && chromium.empty())
                waitUntil([&] { return !net.roundOpen(); }, 60000);
        }
    }
    f.cpuPercent = 100.0 * (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9);
    std::vector<qint64> times = crowd.times();
    f.keys = times.size();
    f.medianMs = percentile(times, 0.5);
    f.p99Ms = percentile(times, 0.99);
    f.chromiumKeys = chromiumTimes.size();
    f.chromiumMedianMs = percentile(chromiumTimes, 0.5);
    f.chromiumP99Ms = percentile(chromiumTimes, 0.99);
    return f;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--crowd") {
        QCoreApplication app(argc, argv);
        return runCrowd(app.arguments().mid(2));
    }
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const int browsers = args.isEmpty() ? 3 : args.at(0).toInt();
    QList<int> crowds;
    for (const QString &a : args.mid(1))
        crowds << a.toInt();
    if (crowds.isEmpty())
        crowds = {40, 100, 200, 300, 500};
    const QString script = QStringLiteral(QX_BROWSER_PLAYER);

    StartedProgram hostSide;
    const QHostAddress local(QHostAddress::LocalHost);
    hostSide.program.setNetworkPlaces({local, local, 0, local, 0});
    QWidget *menu = hostSide.openMenu();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_R, Qt::NoModifier, QString());
    QApplication::sendEvent(menu, &press);
    static_cast<FrmNetPlay *>(hostSide.program.screen(ScreenId::NetPlay))->hostGame();
    auto *window = static_cast<FrmNetHost *>(hostSide.program.screen(ScreenId::NetHost));
    if (!window || !window->webGate().isListening()) {
        std::fprintf(stderr, "the host did not open\n");
        return 1;
    }
    const HostSide inWindow{window->netHost(), window->webGate(), [window] {
                                window->txtPhrase->setText(kPhrase);
                                window->startRound();
                            },
                            window->lblWebAddress->caption()};
    const auto row = [](const char *host, const Figures &f, const Figures &base) {
        std::printf("%-7s %8d %8.1f%% %7.2fms %7.2fms %9.2f %8zu", host, f.players, f.cpuPercent, f.medianMs, f.p99Ms,
                    f.p99Ms / base.p99Ms, f.keys);
        if (f.chromiumKeys)
            std::printf(" %9.2fms %9.2fms (%zu keys)", f.chromiumMedianMs, f.chromiumP99Ms, f.chromiumKeys);
        std::printf("\n");
        std::fflush(stdout);
    };
    std::printf("%-7s %8s %9s %9s %9s %9s %8s %11s %11s\n", "host", "players", "host CPU", "median", "p99", "p99/base",
                "keys", "Chromium md", "Chromium 99");
    const Figures base = measure(inWindow, app.applicationFilePath(), script, 1, 0);
    row("window", base, base);
    // The window's own seats: 40.
    row("window", measure(inWindow, app.applicationFilePath(), script, 40 - browsers, browsers), base);
    window->unload();

    // Beyond the window's seats: its host and door alone, with as many seats as players.
    for (const int players : crowds) {
        HostLimits limits;
        limits.maxPlayers = players;
        NetHost net(limits);
        WebLimits webLimits;
        webLimits.maxConnections = players + 64;
        WebGate gate(net, webLimits);
        net.listen(local);
        gate.listen(local);
        const RoundPhrase phrase = prepareRoundPhrase(kPhrase, QStringLiteral("Animales"));
        const HostSide bare{net, gate, [&] { net.startRound(phrase, 0); }, QString()};
        row("bare", measure(bare, app.applicationFilePath(), script, players, 0), base);
    }
    return 0;
}

#include "app/net_session.h"
#include "core/game_rules.h"
#include "net/net_host.h"
#include "records/stats_keeper.h"
#include "records/stats_store.h"
#include "support/announcements.h"
#include "support/play_table.h"

#include <QAccessible>
#include <QPointer>
#include <QProcess>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

using namespace qx;

namespace {

constexpr int kWaitMs = 10000;

// True once the spied signal came (now or already), within the bound.
bool signalled(QSignalSpy &spy)
{
    return QTest::qWaitFor([&spy] { return !spy.isEmpty(); }, kWaitMs);
}

// A player's game screen joined to a host on the loopback (port chosen by the system), with
// the player's side wired as the program wires it (NetSession).
struct LoopbackPlayer {
    PlayTable t;
    NetHost host;
    NetSession session{t.app.program};

    explicit LoopbackPlayer(bool english = false) : t(1, english) {}

    bool join()
    {
        if (!host.listen(QHostAddress::LocalHost))
            return false;
        session.join(QStringLiteral("127.0.0.1"), host.port(), QStringLiteral("Ana"));
        return QTest::qWaitFor([this] { return session.client().isJoined() && t.g.playsRemotely(); }, kWaitMs);
    }
    bool startRound(const QString &phrase, int seconds)
    {
        QSignalSpy started(&session.client(), &NetClient::roundStarted);
        host.startRound(prepareRoundPhrase(phrase, QStringLiteral("PRUEBA")), seconds);
        return signalled(started);
    }
    const Round &hostRound() const { return host.players().front().round.round(); }
};

enum class HostGone { Closed, Killed, Silent };

// tests/tools/net_host_round: a host in a process of its own, which says its port.
struct HostProcess {
    QProcess process;
    quint16 port = 0;
    bool start()
    {
        process.start(QStringLiteral(QX_NET_HOST_ROUND), {QStringLiteral("SOL Y LUNA")});
        if (!process.waitForStarted(kWaitMs)
            || !QTest::qWaitFor([this] { return process.canReadLine(); }, kWaitMs))
            return false;
        port = quint16(process.readLine().trimmed().toUInt());
        return port != 0;
    }
    ~HostProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(kWaitMs);
        }
    }
};

QVector<FinishedGame> recorded(Program &program)
{
    QVector<FinishedGame> games;
    if (StatsStore *store = program.records().store())
        store->forEachGame([&games](const FinishedGame &g) {
            games << g;
            return true;
        });
    return games;
}

// One move of the table on the player's screen, waiting for the host's board that answers
// it (a key that is no key of the game goes nowhere and gets none).
bool playAcross(LoopbackPlayer &p, const QString &move)
{
    QSignalSpy boards(&p.session.client(), &NetClient::boardChanged);
    QSignalSpy ended(&p.session.client(), &NetClient::roundEnded);
    if (isClockOutMove(move))
        return signalled(ended);
    if (isAnswerMove(move)) {
        p.t.platform().inputAnswers.enqueue(move.mid(1));
        p.t.g.eEnterWord();
    } else {
        p.t.type(move);
        if (!isGuessable(move.at(0)))
            return true;
    }
    return QTest::qWaitFor([&] { return !boards.isEmpty() || !ended.isEmpty(); }, kWaitMs);
}

}  // namespace

// The round across computers: the shared table played by a host and a player on the
// loopback, the host gone in the middle of a round, and keys that cross a round's end.
class TestNetworkRound : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        installTestMessageFilter();
        QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(true);
        QAccessible::installUpdateHandler(recordAnnouncement);
    }
    void tablePlaysAcrossTheLoopback_data() { addRoundTable(); }
    void tablePlaysAcrossTheLoopback();
    void hostGoneEndsTheRoundAsConnectionLost_data();
    void hostGoneEndsTheRoundAsConnectionLost();
    void quickKeysAreSaidEachWithItsOwnResult();
    void networkRoundIsRecordedWithItsPhrase_data();
    void networkRoundIsRecordedWithItsPhrase();
};

void TestNetworkRound::tablePlaysAcrossTheLoopback()
{
    QFETCH(RoundMoves, round);
    QFETCH(QString, board);
    QFETCH(QString, strikes);
    QFETCH(int, state);
    QFETCH(int, points);
    if (round.firstLetter)
        QSKIP("The host gives no help letter across computers.");
    // The same round on a screen of its own, in classic mode as a network round is played,
    // for what a player hears.
    PlayTable local;
    local.s().gClassicMode = true;
    local.s().gAgainstClock = round.againstClock;
    announcements().clear();
    local.start(round.phrase);
    for (const QString &move : round.moves)
        local.play(move);
    const QStringList heardLocally = announcements().mid(1);

    LoopbackPlayer p;
    QVERIFY(p.join());
    announcements().clear();
    // The host's clock: one second for the row that lets it run out.
    QVERIFY(p.startRound(round.phrase, round.againstClock ? 1 : 0));
    for (const QString &move : round.moves)
        QVERIFY2(playAcross(p, move), qPrintable(move));
    QCOMPARE(p.t.board(), board);
    QCOMPARE(p.t.strikes(), strikes);
    QCOMPARE(int(p.t.s().gState), state);
    QCOMPARE(int(p.hostRound().state()), state);
    QCOMPARE(int(p.hostRound().points(false)), points);
    // Each key is announced as on a board of one's own (the clock's row aside: there the
    // clocks differ, and so does what they say).
    if (!round.againstClock)
        QCOMPARE(announcements().mid(1), heardLocally);
}

void TestNetworkRound::hostGoneEndsTheRoundAsConnectionLost_data()
{
    QTest::addColumn<int>("how");
    QTest::addColumn<bool>("english");
    QTest::newRow("host closed") << int(HostGone::Closed) << true;
    QTest::newRow("host killed, in Spanish") << int(HostGone::Killed) << false;
    QTest::newRow("host silent, in Spanish") << int(HostGone::Silent) << false;
}

void TestNetworkRound::hostGoneEndsTheRoundAsConnectionLost()
{
    QFETCH(int, how);
    QFETCH(bool, english);
    const bool silent = how == int(HostGone::Silent);
    LoopbackPlayer p(english);
    p.session.client().setKeepAliveMs(100);
    p.session.client().setSilenceMs(1000);
    // The link is tried again for a moment, as for a host that comes back, and then given up.
    p.session.client().setReconnectWindowMs(300);
    HostProcess hostProcess;
    // A host that greets, starts a round and then says nothing more, its connection open.
    QTcpServer quiet;
    QPointer<QTcpSocket> quietPeer;
    if (silent) {
        QVERIFY(quiet.listen(QHostAddress::LocalHost));
        connect(&quiet, &QTcpServer::newConnection, &quiet, [&quiet, &quietPeer] {
            // It greets once; a second try at the seat meets the same silence.
            QTcpSocket *peer = quiet.nextPendingConnection();
            if (quietPeer)
                return;
            quietPeer = peer;
            NetMessage welcome;
            welcome.type = NetType::Welcome;
            welcome.number = 1;
            welcome.token = QByteArray(kSeatTokenBytes, 'k');
            NetMessage round;
            round.type = NetType::Round;
            round.number = 1;
            round.view = PlayerRound(prepareRoundPhrase(QStringLiteral("SOL Y LUNA"), QString())).view();
            quietPeer->write(frameMessage(welcome) + frameMessage(round));
        });
        QSignalSpy started(&p.session.client(), &NetClient::roundStarted);
        p.session.join(QStringLiteral("127.0.0.1"), quiet.serverPort(), QStringLiteral("Ana"));
        QVERIFY(signalled(started));
    } else if (how == int(HostGone::Killed)) {
        // A host in a process of its own, killed (SIGKILL) in the middle of the round.
        QVERIFY(hostProcess.start());
        QSignalSpy started(&p.session.client(), &NetClient::roundStarted);
        p.session.join(QStringLiteral("127.0.0.1"), hostProcess.port, QStringLiteral("Ana"));
        QVERIFY(signalled(started));
        QVERIFY(playAcross(p, QStringLiteral("S")));
    } else {
        QVERIFY(p.join());
        QVERIFY(p.startRound(QStringLiteral("SOL Y LUNA"), 0));
        QVERIFY(playAcross(p, QStringLiteral("S")));
    }
    QCOMPARE(int(p.t.s().gState), 1);
    QSignalSpy left(&p.session.client(), &NetClient::left);
    announcements().clear();
    if (how == int(HostGone::Closed))
        p.host.stop();
    else if (how == int(HostGone::Killed))
        hostProcess.process.kill();
    QVERIFY(signalled(left));
    const QString lost = english ? QStringLiteral("CONNECTION LOST") : QStringLiteral("CONEXIÓN PERDIDA");
    QCOMPARE(gameControls(p.t.g).lblStatus->caption(), lost);
    QVERIFY(announcements().contains(lost));
    // No key moves the board any more, and nothing was won or lost.
    const QString before = p.t.board();
    p.t.type(QStringLiteral("OLUNAYQ"));
    QCOMPARE(p.t.board(), before);
    QCOMPARE(p.t.strikes(), QStringLiteral("______"));
    for (const FinishedGame &game : recorded(p.t.app.program))
        QVERIFY(game.result != GameResult::Won && game.result != GameResult::Lost);
}

void TestNetworkRound::quickKeysAreSaidEachWithItsOwnResult()
{
    PlayTable local(1, true);
    local.s().gClassicMode = true;
    local.start(QStringLiteral("SOL Y LUNA"));
    announcements().clear();
    local.type(QStringLiteral("SQL"));
    const QStringList heardLocally = announcements();
    QCOMPARE(heardLocally.size(), 3);

    LoopbackPlayer p(true);
    QVERIFY(p.join());
    QVERIFY(p.startRound(QStringLiteral("SOL Y LUNA"), 0));
    QSignalSpy boards(&p.session.client(), &NetClient::boardChanged);
    announcements().clear();
    // Typed at once: every key leaves before the first board comes back.
    p.t.type(QStringLiteral("SQL"));
    QVERIFY(QTest::qWaitFor([&] { return boards.size() == 3; }, kWaitMs));
    QCOMPARE(announcements(), heardLocally);
    QCOMPARE(p.t.board(), QStringLiteral("S.L . L..."));
    QCOMPARE(p.t.strikes(), QStringLiteral("Q_____"));
}

void TestNetworkRound::networkRoundIsRecordedWithItsPhrase_data()
{
    QTest::addColumn<QString>("keys");  // empty: the host ends the round
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("strikes");
    QTest::newRow("lost by six strikes, the phrase still hidden") << "ABCDEF" << int(GameResult::Lost) << 6;
    QTest::newRow("won") << "QSOL" << int(GameResult::Won) << 1;
    QTest::newRow("ended by the host") << "" << int(GameResult::Lost) << 0;
}

void TestNetworkRound::networkRoundIsRecordedWithItsPhrase()
{
    QFETCH(QString, keys);
    QFETCH(int, result);
    QFETCH(int, strikes);
    LoopbackPlayer p;
    QVERIFY(p.join());
    QVERIFY(p.startRound(QStringLiteral("SOL"), 0));
    // Seven seconds pass before the last move.
    p.t.platform().time = p.t.platform().time.addSecs(7);
    QSignalSpy ended(&p.session.client(), &NetClient::roundEnded);
    for (const QChar key : keys)
        QVERIFY(playAcross(p, QString(key)));
    if (keys.isEmpty())
        p.host.endRound();
    QVERIFY(signalled(ended));
    const QVector<FinishedGame> games = recorded(p.t.app.program);
    QCOMPARE(games.size(), 1);
    const FinishedGame &game = games.front();
    QVERIFY(game.network);
    QCOMPARE(modeCode(game), QStringLiteral("network"));
    QCOMPARE(game.phrase, QStringLiteral("SOL"));
    QCOMPARE(game.topic, QStringLiteral("PRUEBA"));
    QCOMPARE(int(game.result), result);
    QCOMPARE(game.strikes, strikes);
    QCOMPARE(game.seconds, 7);
    // The statistics count it, under the host's topic.
    StatsStore *store = p.t.app.program.records().store();
    QCOMPARE(store->summary().games, 1);
    const QVector<TopicFigures> topics = store->topics();
    QCOMPARE(topics.size(), 1);
    QCOMPARE(topics.front().topic, QStringLiteral("PRUEBA"));
    QCOMPARE(topics.front().wins, result == int(GameResult::Won) ? 1 : 0);
}

QTEST_MAIN(TestNetworkRound)
#include "tst_network_round.moc"

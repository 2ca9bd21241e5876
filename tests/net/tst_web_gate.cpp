// The host's door for browsers, against hostile HTTP and WebSocket peers while honest players
// (five desktop, one browser) play a round: each hostile peer gets its answer or is cut off
// alone, the honest finish with the phrase, and the browser's frames never hold a hidden letter.

#include "core/net_round.h"
#include "net/web_gate.h"
#include "tests/net/net_bots.h"
#include "tests/net/web_bots.h"

#include <QTcpSocket>
#include <QtTest>

using namespace qx;
using namespace qx::test;

namespace {

const QString kPhrase = QStringLiteral("MURCIÉLAGO VAMPIRO");

// A peer that sends raw bytes (all at once, or one every `dribbleMs`) and keeps what it hears.
class RawPeer : public QObject {
public:
    // Every signal is connected before connectToHost, and the bytes wait for the connected signal,
    // so nothing is sent or heard before the peer is ready. The caller must let the event loop run
    // for any of it to happen.
    RawPeer(quint16 port, const QByteArray &bytes, int dribbleMs = 0) : m_bytes(bytes)
    {
        connect(&socket, &QTcpSocket::readyRead, this, [this] { reply += socket.readAll(); });
        connect(&socket, &QTcpSocket::disconnected, this, [this] { closed = true; });
        // An error also counts as closed, a connection never made among them, so closed alone
        // doesn't prove that an answer came: the tests look at status() next.
        connect(&socket, &QTcpSocket::errorOccurred, this, [this] { closed = true; });
        connect(&socket, &QTcpSocket::connected, this, [this, dribbleMs] {
            if (dribbleMs == 0)
                socket.write(m_bytes);
            else
                m_dribble.start(dribbleMs);
        });
        connect(&m_dribble, &QTimer::timeout, this, [this] {
            if (m_at < m_bytes.size() && socket.state() == QAbstractSocket::ConnectedState)
                socket.write(m_bytes.mid(m_at++, 1));
        });
        socket.connectToHost(QHostAddress::LocalHost, port);
    }
    // Takes the three digits after the nine characters of the prefix: "HTTP/1.1 404 ..." gives
    // 404. With no such status line it is 0, which no row expects.
    int status() const { return reply.startsWith("HTTP/1.1 ") ? reply.mid(9, 3).toInt() : 0; }
    // Looks only above the blank line, so the body can't pass for a header, and ignores case in
    // the name. For Content-Length, 14 characters, the line "Content-Length: 12" is cut after the
    // colon and trimmed of the space and the carriage return to give "12"; an absent header gives
    // an empty array.
    QByteArray header(const QByteArray &name) const
    {
        for (const QByteArray &line : reply.left(reply.indexOf("\r\n\r\n")).split('\n')) {
            if (line.toLower().startsWith(name.toLower() + ':'))
                return line.mid(name.size() + 1).trimmed();
        }
        return {};
    }
    QByteArray body() const { return reply.mid(reply.indexOf("\r\n\r\n") + 4); }
    QTcpSocket socket;
    QByteArray reply;
    bool closed = false;

private:
    QByteArray m_bytes;
    QTimer m_dribble;
    qsizetype m_at = 0;
};

// The closing \r\n ends the head, so `extra` has to be whole header lines, each with its own \r\n.
// Host names the loopback address and the gate's port, since another host name is answered with
// 421.
QByteArray get(const WebGate &gate, const QByteArray &target, const QByteArray &extra = {})
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1:" + QByteArray::number(gate.port()) + "\r\n" + extra + "\r\n";
}

// Whether a frame gives away more than the board shows: it must be exactly one message (its
// bytes what the message encodes to, so nothing rides beside the fields), every hidden slot
// a blank, and before the round's end no field that carries the phrase.
bool givesAway(const QByteArray &frame, const QString &phrase)
{
    const std::optional<NetMessage> m = decodeMessage(frame);
    if (!m || encodeMessage(*m) != frame)
        return true;
    for (qsizetype i = 0; i < m->view.board.size(); ++i) {
        // hidden runs parallel to board and marks a covered slot with 1: an 'A' there gives the
        // letter away, a space does not.
        if (m->view.hidden.at(i) == 1 && m->view.board.at(i) != u' ')
            return true;
    }
    return m->type != NetType::RoundEnd && m->text.contains(phrase);
}

// A host with five desktop players and one browser player, and its door, on the loopback.
struct Room {
    explicit Room(const WebLimits &webLimits = {}) : host(hostLimits()), gate(host, webLimits) {}
    static HostLimits hostLimits()
    {
        HostLimits limits;
        // Short enough for the peer that never greets to be cut off within the 5000 ms that
        // hostileWebSocket waits.
        limits.greetingMs = 1500;
        return limits;
    }
    // Both must listen before anyone joins, because the players ask them for their ports. False
    // means that a listen failed or that the six players were not all in within 5 s.
    bool open()
    {
        if (!host.listen(QHostAddress::LocalHost) || !gate.listen(QHostAddress::LocalHost))
            return false;
        bots = joinBots(5, host.port());
        browser.join(gate);
        return waitUntil([&] { return allJoined(bots) && browser.joined; }, 5000);
    }
    void startRound()
    {
        for (auto &bot : bots)
            bot->delayMs = 20;
        host.startRound(prepareRoundPhrase(kPhrase, QStringLiteral("Animales")), 0);
    }
    // The order of these members matters: the gate is built on the host, and destruction runs
    // backwards, so the players go first, then the gate, and the host last.
    NetHost host;
    WebGate gate;
    std::vector<std::unique_ptr<Bot>> bots;
    WebBot browser{QStringLiteral("Navegador"), keyOrder(3)};
};

}  // namespace

// Each test that plays a round builds its own Room, so no peer or count carries over between rows.
// In the hostile tests the honest players must still end the round with the same phrase.
class TestWebGate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void servesThePage_data();
    void servesThePage();
    void browserPlaysLikeADesktopPlayer();
    void hostileHttp_data();
    void hostileHttp();
    void hostileWebSocket_data();
    void hostileWebSocket();
    void thousandConnections();
    void nothingListensAfterStop();
};

void TestWebGate::servesThePage_data()
{
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<QString>("resource");
    QTest::newRow("page") << QByteArray("/") << QByteArray("text/html") << QStringLiteral(":/web/index.html");
    QTest::newRow("script") << QByteArray("/page.js") << QByteArray("text/javascript") << QStringLiteral(":/web/page.js");
    QTest::newRow("style") << QByteArray("/page.css") << QByteArray("text/css") << QStringLiteral(":/web/page.css");
}

void TestWebGate::servesThePage()
{
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, type);
    QFETCH(QString, resource);
    NetHost host;
    WebGate gate(host);
    gate.setLanguage(QStringLiteral("en"));
    QVERIFY(host.listen(QHostAddress::LocalHost) && gate.listen(QHostAddress::LocalHost));
    RawPeer peer(gate.port(), get(gate, path));
    // The gate closes after its answer, and only then is the reply known to be whole.
    QVERIFY(waitUntil([&] { return peer.closed; }, 5000));
    QCOMPARE(peer.status(), 200);
    QVERIFY(peer.header("Content-Type").startsWith(type));
    QCOMPARE(peer.header("Content-Security-Policy").split(';').first(), QByteArray("default-src 'self'"));
    QFile file(resource);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QByteArray expected = file.readAll();
    // The same substitutions the gate makes, with the language set above; a file without these
    // marks stays as it is.
    expected.replace("@LANG@", "en").replace("@VERSION@", QByteArray::number(kNetProtocolVersion));
    QCOMPARE(peer.body(), expected);
    // The length counts the bytes after substitution: each "@LANG@" of 6 bytes becomes "en" of 2,
    // so the resource's own size would be 4 too many for each.
    QCOMPARE(peer.header("Content-Length").toInt(), expected.size());
}

void TestWebGate::browserPlaysLikeADesktopPlayer()
{
    Room room;
    QVERIFY(room.open());
    QVERIFY(QRegularExpression(QStringLiteral("^http://127\\.0\\.0\\.1:\\d+/#[A-Z]{4}$")).match(room.gate.joinAddress()).hasMatch());
    // The host's name rules hold for browsers: a name taken is refused, in a frame, then closed.
    WebBot twin(QStringLiteral("navegador"), QString());
    // The twin's name differs from Navegador only in its capital, so the refusal also shows that
    // case doesn't make a name free.
    twin.join(room.gate);
    QVERIFY(waitUntil([&] { return twin.closed; }, 5000));
    QVERIFY(!twin.joined && !twin.frames.isEmpty());
    const std::optional<NetMessage> refusal = decodeMessage(twin.frames.last());
    QVERIFY(refusal && refusal->type == NetType::Refused && refusal->reason == RefusedReason::NameTaken);

    room.startRound();
    QVERIFY(waitUntil([&] { return allEnded(room.bots, 1) && room.browser.roundsEnded == 1; }, 15000));
    QCOMPARE(room.browser.phrase, room.bots[0]->client.phrase());
    // The browser is a row of the host's table like any other, with the board it was sent.
    const auto &players = room.host.players();
    const auto row = std::find_if(players.begin(), players.end(), [](const PlayerRecord &p) { return p.name == QStringLiteral("Navegador"); });
    QVERIFY(row != players.end());
    // RoundEnd replaced the bot's board with its last view, so this compares final states, not one
    // halfway through the round.
    QCOMPARE(row->round.view(), room.browser.board);
    QCOMPARE(row->results.size(), 1);
    // Keeps the loop below from passing for want of frames to look at.
    QVERIFY(room.browser.frames.size() > 3);
    for (const QByteArray &frame : room.browser.frames)
        QVERIFY2(!givesAway(frame, kPhrase), frame.toHex().constData());
}

void TestWebGate::hostileHttp_data()
{
    QTest::addColumn<QByteArray>("request");  // %P stands for the door's port
    QTest::addColumn<int>("dribbleMs");
    QTest::addColumn<int>("status");
    const QByteArray host = "Host: 127.0.0.1:%P\r\n";
    QTest::newRow("oversized headers") << "GET / HTTP/1.1\r\n" + host + "X-Fill: " + QByteArray(20000, 'a') + "\r\n\r\n" << 0 << 431;
    // 41 bytes with a five-digit port, one every 300 ms, would take about 12 s; the request limit
    // of 1000 ms set in hostileHttp runs out after three or so.
    QTest::newRow("a slow request") << "GET / HTTP/1.1\r\n" + host + "\r\n" << 300 << 408;
    QTest::newRow("a path outside the page") << "GET /../etc/passwd HTTP/1.1\r\n" + host + "\r\n" << 0 << 404;
    QTest::newRow("the resource's own path") << "GET /web/page.js HTTP/1.1\r\n" + host + "\r\n" << 0 << 404;
    QTest::newRow("a query on the page") << "GET /page.js?x=1 HTTP/1.1\r\n" + host + "\r\n" << 0 << 404;
    QTest::newRow("an absolute target") << "GET http://127.0.0.1/ HTTP/1.1\r\n" + host + "\r\n" << 0 << 400;
    QTest::newRow("POST") << "POST / HTTP/1.1\r\n" + host + "\r\n" << 0 << 405;
    QTest::newRow("a body announced") << "GET / HTTP/1.1\r\n" + host + "Content-Length: 5\r\n\r\nhello" << 0 << 400;
    QTest::newRow("another host name") << QByteArray("GET / HTTP/1.1\r\nHost: evil.example:%P\r\n\r\n") << 0 << 421;
    QTest::newRow("no host") << QByteArray("GET / HTTP/1.1\r\n\r\n") << 0 << 421;
    // The length is given because the bytes include zeros: without it the array would end before
    // the fifth byte.
    QTest::newRow("garbage") << QByteArray("\x16\x03\x01\x02\x00\x01\x00\x01\xfc\x03\x03\r\n\r\n", 15) << 0 << 400;
    QTest::newRow("HTTP/1.0") << "GET / HTTP/1.0\r\n" + host + "\r\n" << 0 << 400;
    QTest::newRow("a WebSocket with a wrong Origin") << "GET /ws?room=%R HTTP/1.1\r\n" + host
            + "Upgrade: websocket\r\nConnection: Upgrade\r\nOrigin: http://evil.example\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                                                     << 0 << 403;
    QTest::newRow("a WebSocket without an Origin") << "GET /ws?room=%R HTTP/1.1\r\n" + host
            + "Upgrade: websocket\r\nConnection: Upgrade\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                                                   << 0 << 403;
    QTest::newRow("a WebSocket to another room") << "GET /ws?room=ZZZZ HTTP/1.1\r\n" + host
            + "Upgrade: websocket\r\nConnection: Upgrade\r\nOrigin: http://127.0.0.1:%P\r\n"
              "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"
                                                 << 0 << 403;
}

void TestWebGate::hostileHttp()
{
    QFETCH(QByteArray, request);
    QFETCH(int, dribbleMs);
    QFETCH(int, status);
    WebLimits limits;
    limits.requestMs = 1000;
    Room room(limits);
    QVERIFY(room.open());
    room.startRound();
    request.replace("%P", QByteArray::number(room.gate.port())).replace("%R", room.gate.roomCode().toLatin1());
    RawPeer peer(room.gate.port(), request, dribbleMs);
    QVERIFY(waitUntil([&] { return peer.closed; }, 10000));
    QCOMPARE(peer.status(), status);
    QVERIFY(waitUntil([&] { return allEnded(room.bots, 1) && room.browser.roundsEnded == 1; }, 15000));
    QCOMPARE(room.browser.phrase, room.bots[0]->client.phrase());
    // Five desktop players and the browser: the raw peer never became a player.
    QCOMPARE(room.host.connectedCount(), 6);
    // The gate counts only its own connections, so the browser's is the one left. The wait gives
    // it time to drop the peer's.
    QVERIFY(waitUntil([&] { return room.gate.connectionCount() == 1; }, 5000));
}

enum class WebAttack { OversizedFrame, TextFrame, NotAMessage, GuessBeforeHello, NeverGreets };
// Lets QTest carry the enum through QVariant, for addColumn and QFETCH.
Q_DECLARE_METATYPE(WebAttack)

void TestWebGate::hostileWebSocket_data()
{
    QTest::addColumn<WebAttack>("attack");
    QTest::newRow("a frame over the limit") << WebAttack::OversizedFrame;
    QTest::newRow("a text frame") << WebAttack::TextFrame;
    QTest::newRow("a frame that is no message") << WebAttack::NotAMessage;
    QTest::newRow("a guess before the greeting") << WebAttack::GuessBeforeHello;
    QTest::newRow("no greeting at all") << WebAttack::NeverGreets;
}

void TestWebGate::hostileWebSocket()
{
    QFETCH(WebAttack, attack);
    Room room;
    QVERIFY(room.open());
    WebBot hostile(QStringLiteral("Intruso"), QString());
    hostile.autoPlay = false;
    // These two need a WebSocket that is open but has sent no Hello. The flag must be set before
    // join, since the bot greets as soon as it is connected.
    const bool greets = attack != WebAttack::GuessBeforeHello && attack != WebAttack::NeverGreets;
    hostile.greet = greets;
    hostile.join(room.gate);
    // A peer that doesn't greet gets no Welcome, so for it an open socket is all there is to wait
    // for.
    QVERIFY(waitUntil([&] { return greets ? hostile.joined : hostile.socket->state() == QAbstractSocket::ConnectedState; }, 5000));
    room.startRound();
    NetMessage m;
    switch (attack) {
    case WebAttack::OversizedFrame:
        m.type = NetType::Answer;
        m.text = QString(kMaxAnswer, u'A');
        // The padding alone is as long as the limit, so with a real message before it the frame is
        // over, whatever that message's size.
        hostile.socket->sendBinaryMessage(encodeMessage(m) + QByteArray(kMaxMessageBytes, '\0'));
        break;
    case WebAttack::TextFrame: hostile.socket->sendTextMessage(QStringLiteral("{\"type\":5,\"text\":\"A\"}")); break;
    case WebAttack::NotAMessage: hostile.socket->sendBinaryMessage(QByteArray("\xa1\x00\x05", 3)); break;
    case WebAttack::GuessBeforeHello:
        m.type = NetType::Guess;
        m.text = QStringLiteral("A");
        hostile.sendMessage(m);
        break;
    case WebAttack::NeverGreets: break;  // the host's greeting deadline ends it
    }
    QVERIFY(waitUntil([&] { return hostile.closed; }, 5000));
    QVERIFY(!hostile.joined || greets);
    QVERIFY(waitUntil([&] { return allEnded(room.bots, 1) && room.browser.roundsEnded == 1; }, 15000));
    QCOMPARE(room.browser.phrase, room.bots[0]->client.phrase());
    QCOMPARE(room.host.connectedCount(), 6);
    // A peer that had joined may keep its row after being cut off, so the check is on connected
    // and not on the name's absence.
    for (const PlayerRecord &p : room.host.players()) {
        if (p.name == QStringLiteral("Intruso"))
            QVERIFY(!p.connected);
    }
}

void TestWebGate::thousandConnections()
{
    WebLimits limits;
    limits.requestMs = 1000;
    Room room(limits);
    QVERIFY(room.open());
    room.startRound();
    int most = 0;
    QTimer sampler;
    // The count falls as well as rises, so the highest value seen is kept, sampled every 5 ms.
    QObject::connect(&sampler, &QTimer::timeout, [&] { most = qMax(most, room.gate.connectionCount()); });
    sampler.start(5);
    std::vector<std::unique_ptr<QTcpSocket>> crowd;
    int gone = 0;
    for (int i = 0; i < 1000; ++i) {
        crowd.push_back(std::make_unique<QTcpSocket>());
        QObject::connect(crowd.back().get(), &QTcpSocket::disconnected, [&] { ++gone; });
        // A socket closed by the other end reports an error as well as disconnected. Counting only
        // errors that leave it unconnected takes in the connections never made and keeps the
        // others from counting twice.
        QObject::connect(crowd.back().get(), &QTcpSocket::errorOccurred, [&, s = crowd.back().get()] {
            if (s->state() == QAbstractSocket::UnconnectedState)
                ++gone;
        });
        crowd.back()->connectToHost(QHostAddress::LocalHost, room.gate.port());
    }
    QVERIFY(waitUntil([&] { return allEnded(room.bots, 1) && room.browser.roundsEnded == 1; }, 20000));
    QCOMPARE(room.browser.phrase, room.bots[0]->client.phrase());
    QVERIFY(waitUntil([&] { return gone >= 1000; }, 20000));
    sampler.stop();
    QVERIFY2(most <= limits.maxConnections, qPrintable(QString::number(most)));
    // The crowd gone, the page is served again.
    RawPeer after(room.gate.port(), get(room.gate, "/"));
    QVERIFY(waitUntil([&] { return after.closed; }, 5000));
    QCOMPARE(after.status(), 200);
}

void TestWebGate::nothingListensAfterStop()
{
    Room room;
    QVERIFY(room.open());
    const quint16 port = room.gate.port();
    room.gate.stop();
    QVERIFY(waitUntil([&] { return room.browser.closed; }, 5000));
    // Stopping the gate ends only the browser's connection: the host goes on with its five desktop
    // players.
    QVERIFY(waitUntil([&] { return room.host.connectedCount() == 5; }, 5000));
    QTcpSocket probe;
    probe.connectToHost(QHostAddress::LocalHost, port);
    QVERIFY(!probe.waitForConnected(2000));
    // Refused rather than timed out: the port is closed, not merely silent.
    QCOMPARE(probe.error(), QAbstractSocket::ConnectionRefusedError);
}

QTEST_GUILESS_MAIN(TestWebGate)
#include "tst_web_gate.moc"

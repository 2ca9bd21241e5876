/*
 * Runs network messages through encoding, decoding and frame reading, then plays rounds through
 * PlayerRound to check the judging and the view that is sent. Good messages go out and back
 * through encodeMessage and decodeMessage; bad bodies go to decodeMessage and, behind a length
 * header, to a MessageReader. Qt Test calls a _data method before the method of the same name, and
 * QFETCH finds the columns by name and type, so both sides must change together. Readers and
 * rounds are local to a test, so no state passes from one test to the next.
 */
#include "core/answer_rules.h"
#include "core/net_message.h"
#include "core/net_round.h"

#include <QCborArray>
#include <QCborMap>
#include <QCborValue>
#include <QtEndian>
#include <QtTest>

using namespace qx;

// Makes NetMessage usable as a column type in addColumn and QFETCH. The macro specialises a
// template and must stand at global scope, hence the qualified name.
Q_DECLARE_METATYPE(qx::NetMessage)

namespace {

// Strikes, mistakes and number are fixed here so that the rows differ in type, board and mask. The
// mask has one byte per slot, 1 for a hidden one. Nothing checks that board and mask agree: the
// refusal rows rely on this to build views that contradict themselves.
NetMessage withView(NetType type, const QString &board, const QByteArray &hidden)
{
    NetMessage m;
    m.type = type;
    m.number = 2;
    m.view.board = board;
    m.view.hidden = hidden;
    m.view.strikes = QStringLiteral("XZ");
    m.view.mistakes = 2;
    return m;
}

// Builds a frame by hand, so that a body no valid message would give can still reach the reader.
// The header is the body's length, most significant byte first: a body of 3 bytes gets 00 00 00
// 03. The header must hold at least the four bytes that qToBigEndian writes, since its storage
// starts uninitialized.
QByteArray framed(const QByteArray &body)
{
    QByteArray header(kFrameHeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(quint32(body.size()), header.data());
    return header + body;
}

// Lets a row choose its own keys and values. In the maps below, key 0 is the type, 1 the version,
// 2 the number, 3 the text and 11 the token.
QByteArray cbor(const QCborMap &map)
{
    return map.toCborValue().toCbor();
}

}  // namespace

// The messages between host and players, their framing and limits, and the host's judge.
class TestNetMessage : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void refused_data();
    void refused();
    void framesArriveInAnyCuts();
    void oversizedHeaderRefusedBeforeItsBody();
    void refusedStreamStaysRefused();
    void playerNames_data();
    void playerNames();
    void judgeGuesses_data();
    void judgeGuesses();
    void sixStrikesLose();
    void writtenAnswer_data();
    void writtenAnswer();
    void viewNeverHoldsAHiddenLetter();
};

void TestNetMessage::roundTrip_data()
{
    QTest::addColumn<NetMessage>("message");
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.version = kNetProtocolVersion;
    hello.text = QStringLiteral("Ana María");
    QTest::newRow("hello") << hello;
    NetMessage back = hello;
    // The same hello passes with and without a token, so the field is optional for this type; a
    // welcome without one is refused further down.
    back.token = QByteArray(kSeatTokenBytes, '\x5a');
    QTest::newRow("hello with its seat's token") << back;
    NetMessage welcome;
    welcome.type = NetType::Welcome;
    welcome.number = 7;
    welcome.token = QByteArray(kSeatTokenBytes, '\x01');
    QTest::newRow("welcome") << welcome;
    NetMessage guess;
    guess.type = NetType::Guess;
    guess.text = QStringLiteral("Ñ");
    QTest::newRow("guess") << guess;
    NetMessage answer;
    answer.type = NetType::Answer;
    // Exactly kMaxAnswer letters must pass; the refusal table holds the other side of the limit,
    // one letter more.
    answer.text = QString(kMaxAnswer, u'A');
    QTest::newRow("answer at its limit") << answer;
    // The mask's length is given because a zero byte would end it as a C string. Slots 0, 1 and 3
    // are hidden and blank on the board, slot 2 shows its A.
    NetMessage round = withView(NetType::Round, QStringLiteral("  A "), QByteArray("\1\1\0\1", 4));
    round.text = QStringLiteral("Animales");
    round.seconds = 90;
    QTest::newRow("round") << round;
    // Slot 2 is blank but its mask byte is 0, so a blank on the board does not by itself mean a
    // hidden letter; the mask decides.
    QTest::newRow("board") << withView(NetType::Board, QStringLiteral("CA A"), QByteArray("\0\0\0\0", 4));
    NetMessage end = withView(NetType::RoundEnd, QStringLiteral("C  A"), QByteArray("\0\1\0\0", 4));
    end.text = QStringLiteral("CASA");
    QTest::newRow("round end") << end;
    NetMessage refused;
    refused.type = NetType::Refused;
    refused.reason = RefusedReason::Full;
    QTest::newRow("refused") << refused;
    NetMessage ping;
    ping.type = NetType::Ping;
    ping.number = 77;
    QTest::newRow("ping") << ping;
    NetMessage announce;
    announce.type = NetType::Announce;
    announce.version = 1;
    announce.number = 40123;
    announce.text = QStringLiteral("Aula 3");
    QTest::newRow("announce") << announce;
}

void TestNetMessage::roundTrip()
{
    QFETCH(NetMessage, message);
    const QByteArray body = encodeMessage(message);
    QVERIFY(body.size() <= kMaxMessageBytes);
    const std::optional<NetMessage> back = decodeMessage(body);
    // Must come before the first use of back: QVERIFY leaves the function on failure, and an empty
    // optional may not be dereferenced.
    QVERIFY(back);
    QCOMPARE(int(back->type), int(message.type));
    // Compares whole encodings, so a field that was written but lost on reading shows up even
    // without a line of its own here, such as the 90 seconds of the round row.
    QCOMPARE(encodeMessage(*back), body);
    QCOMPARE(back->text, message.text);
    QCOMPARE(back->token, message.token);
    // The view itself is compared for Board and Round. Other types pass this line whatever their
    // view holds, and rely on the byte comparison above for what they encode.
    QVERIFY(back->view == message.view || !(back->type == NetType::Board || back->type == NetType::Round));
}

void TestNetMessage::refused_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("empty") << QByteArray();
    // Three bytes and seven letters make 10; the length is needed because of the zero byte inside.
    // The escape \x00 ends before the g, which is no hex digit.
    QTest::newRow("garbage") << QByteArray("\xff\xfe\x00garbage", 10);
    QTest::newRow("an array, not a map") << QCborValue(QCborArray{1, 2}).toCbor();
    QTest::newRow("unknown type") << cbor({{0, 99}, {2, 1}});
    QTest::newRow("missing field") << cbor({{0, int(NetType::Hello)}, {1, 1}});
    QTest::newRow("extra field") << cbor({{0, int(NetType::Ping)}, {2, 1}, {3, QStringLiteral("x")}});
    QTest::newRow("text key") << cbor({{0, int(NetType::Ping)}, {QStringLiteral("n"), 1}});
    QTest::newRow("wrong field type") << cbor({{0, int(NetType::Ping)}, {2, QStringLiteral("1")}});
    QTest::newRow("negative number") << cbor({{0, int(NetType::Ping)}, {2, -1}});
    QTest::newRow("name too long") << cbor({{0, int(NetType::Hello)}, {1, 1}, {3, QString(kMaxPlayerName + 1, u'a')}});
    QTest::newRow("a token one byte short") << cbor({{0, int(NetType::Welcome)}, {2, 1}, {11, QByteArray(kSeatTokenBytes - 1, 'k')}});
    QTest::newRow("a welcome without its token") << cbor({{0, int(NetType::Welcome)}, {2, 1}});
    // CBOR keeps text and byte strings apart, so the right key with text behind it is still the
    // wrong type.
    QTest::newRow("a token as text") << cbor({{0, int(NetType::Hello)}, {1, 2}, {3, QStringLiteral("Ana")}, {11, QString(16, u'k')}});
    QTest::newRow("answer too long") << cbor({{0, int(NetType::Answer)}, {3, QString(kMaxAnswer + 1, u'A')}});
    QTest::newRow("guess of two keys") << cbor({{0, int(NetType::Guess)}, {3, QStringLiteral("AB")}});
    QTest::newRow("guess of none") << cbor({{0, int(NetType::Guess)}, {3, QString()}});
    // The mask hides slot 1 while the board shows an A there. Accepting this would let a view
    // carry a letter that it calls hidden.
    QTest::newRow("letter in a hidden slot")
        << encodeMessage(withView(NetType::Board, QStringLiteral("CASA"), QByteArray("\0\1\0\0", 4)));
    QTest::newRow("hidden mask of another length")
        << encodeMessage(withView(NetType::Board, QStringLiteral("CASA"), QByteArray("\0\0", 2)));
    // Board and mask are both one over the limit and equally long, so the row tests the slot limit
    // and not the length mismatch of the row above.
    QTest::newRow("board beyond the slots")
        << encodeMessage(withView(NetType::Board, QString(kMaxBoardSlots + 1, u'A'), QByteArray(kMaxBoardSlots + 1, 0)));
    // One copy is a complete ping; the second copy behind it is what must get the body refused, so
    // decoding may not stop after the first map.
    QByteArray twoMaps = cbor({{0, int(NetType::Ping)}, {2, 1}});
    QTest::newRow("trailing bytes") << twoMaps + twoMaps;
    QTest::newRow("body over the limit") << QByteArray(kMaxMessageBytes + 1, '\xa0');
    // Drops the last byte of the name, so the string declares three bytes and two are left.
    QTest::newRow("truncated") << cbor({{0, int(NetType::Hello)}, {1, 1}, {3, QStringLiteral("Ana")}}).chopped(1);
}

// Both ways in must agree: decodeMessage on the bare body, and a reader given the same body
// correctly framed. The empty row arrives there as a header announcing 0 bytes, and is refused
// too. After a refusal the reader must hold no bytes.
void TestNetMessage::refused()
{
    QFETCH(QByteArray, body);
    QVERIFY(!decodeMessage(body));
    MessageReader reader;
    reader.feed(framed(body));
    QVERIFY(!reader.next());
    QVERIFY(reader.refused());
    QCOMPARE(reader.buffered(), 0);
}

void TestNetMessage::framesArriveInAnyCuts()
{
    NetMessage a;
    a.type = NetType::Ping;
    a.number = 1;
    NetMessage b;
    b.type = NetType::Guess;
    b.text = QStringLiteral("E");
    const QByteArray stream = frameMessage(a) + frameMessage(b) + frameMessage(a);
    // Cuts of 1 split even the length header, cuts of 3 fall across header and body, and the full
    // size delivers three frames in one feed.
    for (qsizetype chunk : {qsizetype(1), qsizetype(3), stream.size()}) {
        MessageReader reader;
        QList<NetType> got;
        for (qsizetype at = 0; at < stream.size(); at += chunk) {
            // mid() shortens the last piece to what is left, so the stream's size need not be a
            // multiple of the cut.
            reader.feed(stream.mid(at, chunk));
            // Drains the reader after each feed, because one piece can complete several frames:
            // with the uncut stream, a single feed must give all three messages in order.
            while (auto m = reader.next())
                got << m->type;
        }
        QCOMPARE(got, (QList<NetType>{NetType::Ping, NetType::Guess, NetType::Ping}));
        QVERIFY(!reader.refused());
        QCOMPARE(reader.buffered(), 0);
    }
}

void TestNetMessage::oversizedHeaderRefusedBeforeItsBody()
{
    // A peer announcing 100 MB is refused on its four header bytes: nothing waits for the body.
    MessageReader reader;
    QByteArray header(kFrameHeaderBytes, Qt::Uninitialized);
    qToBigEndian<quint32>(100u * 1024 * 1024, header.data());
    reader.feed(header);
    // Read before any call to next(), so feed() itself has to judge the announced length.
    QCOMPARE(reader.status(), MessageReader::Status::TooLarge);
    // A further 1048576 bytes must leave the buffer empty: a refused reader discards what it is
    // fed, so a peer cannot make it grow.
    reader.feed(QByteArray(1 << 20, 'x'));
    QCOMPARE(reader.buffered(), 0);
    QVERIFY(!reader.next());
}

// A bad body ends the stream for good. Neither the valid ping queued right behind it nor one fed
// later may come out.
void TestNetMessage::refusedStreamStaysRefused()
{
    NetMessage ping;
    ping.type = NetType::Ping;
    MessageReader reader;
    // The length is right and the single body byte is wrong, which gives Malformed; a length over
    // the limit gives TooLarge instead.
    reader.feed(framed("\xff") + frameMessage(ping));
    QVERIFY(!reader.next());
    QCOMPARE(reader.status(), MessageReader::Status::Malformed);
    reader.feed(frameMessage(ping));
    QVERIFY(!reader.next());
}

void TestNetMessage::playerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << QStringLiteral("Ana") << true;
    QTest::newRow("accents and a blank") << QStringLiteral("José Muñoz") << true;
    QTest::newRow("marks") << QStringLiteral("mesa_3.b-2") << true;
    QTest::newRow("at the limit") << QString(kMaxPlayerName, u'a') << true;
    QTest::newRow("over the limit") << QString(kMaxPlayerName + 1, u'a') << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("leading blank") << QStringLiteral(" Ana") << false;
    QTest::newRow("two blanks") << QStringLiteral("Ana  Eva") << false;
    QTest::newRow("line break") << QStringLiteral("Ana\nEva") << false;
    QTest::newRow("right-to-left override") << QString::fromUtf8("Ana\u202Eave") << false;
    // An accent as a separate mark is refused, while the accented letters of "José Muñoz" above
    // are accepted.
    QTest::newRow("combining mark") << QString::fromUtf8("Ana\u0301") << false;
    QTest::newRow("emoji") << QString::fromUtf8("Ana\U0001F600") << false;
    QTest::newRow("angle brackets") << QStringLiteral("<b>Ana</b>") << false;
}

void TestNetMessage::playerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, valid);
    QCOMPARE(validPlayerName(name), valid);
}

// Keys are guessed one character at a time, and the board expected is the one after the last. CASA
// with A and X shows slots 1 and 3 and keeps one strike.
void TestNetMessage::judgeGuesses_data()
{
    QTest::addColumn<QString>("phrase");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("strikes");
    QTest::addColumn<int>("state");
    QTest::newRow("found and strike") << QStringLiteral("CASA") << QStringLiteral("AX") << QStringLiteral(" A A")
                                      << QStringLiteral("X") << int(RoundState::Playing);
    QTest::newRow("a strike again costs nothing") << QStringLiteral("CASA") << QStringLiteral("XX")
                                                  << QStringLiteral("    ") << QStringLiteral("X") << int(RoundState::Playing);
    // Matching ignores accent and case, but the board shows the phrase's own É and not the key
    // that was typed.
    QTest::newRow("an accented slot is found by its plain letter")
        << QStringLiteral("CAFÉ") << QStringLiteral("e") << QStringLiteral("   É") << QString() << int(RoundState::Playing);
    QTest::newRow("all found wins") << QStringLiteral("SOL") << QStringLiteral("SOL") << QStringLiteral("SOL") << QString()
                                    << int(RoundState::Won);
    // The apostrophe shows from the start while the digit 2 stays hidden, as digits must be
    // guessed too. The real blank before it looks like a hidden slot here, because the mask is not
    // compared.
    QTest::newRow("marks and blanks are shown") << QStringLiteral("O'NEIL 2") << QString() << QStringLiteral(" '      ")
                                                << QString() << int(RoundState::Playing);
    QTest::newRow("a key that is no key is ignored") << QStringLiteral("SOL") << QStringLiteral("?-") << QStringLiteral("   ")
                                                     << QString() << int(RoundState::Playing);
}

void TestNetMessage::judgeGuesses()
{
    QFETCH(QString, phrase);
    QFETCH(QString, keys);
    QFETCH(QString, board);
    QFETCH(QString, strikes);
    QFETCH(int, state);
    PlayerRound round(prepareRoundPhrase(phrase, QStringLiteral("T")));
    for (const QChar k : keys)
        round.guess(QString(k));
    const BoardView v = round.view();
    QCOMPARE(v.board, board);
    QCOMPARE(v.strikes, strikes);
    QCOMPARE(int(v.state), state);
}

// The sixth strike is the limit: B to F leave the round playing, G loses it. After that even the
// right letter A is ignored.
void TestNetMessage::sixStrikesLose()
{
    PlayerRound round(prepareRoundPhrase(QStringLiteral("A"), QString()));
    for (const QChar k : QStringLiteral("BCDEF"))
        QCOMPARE(round.guess(QString(k)), GuessOutcome::Strike);
    QCOMPARE(round.state(), RoundState::Playing);
    round.guess(QStringLiteral("G"));
    QCOMPARE(round.state(), RoundState::Lost);
    QCOMPARE(round.view().mistakes, 6);
    QCOMPARE(round.guess(QStringLiteral("A")), GuessOutcome::Ignored);
}

void TestNetMessage::writtenAnswer_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("state");
    QTest::newRow("right, acute accents folded") << QStringLiteral("el camión") << int(RoundState::Won);
    // Holds the right phrase and one word more, so an answer must match as a whole. One wrong
    // answer loses at once, whatever strikes are left.
    QTest::newRow("wrong is instant death") << QStringLiteral("EL CAMION ROJO") << int(RoundState::Lost);
    QTest::newRow("blank goes on") << QStringLiteral("   ") << int(RoundState::Playing);
}

void TestNetMessage::writtenAnswer()
{
    QFETCH(QString, typed);
    QFETCH(int, state);
    PlayerRound round(prepareRoundPhrase(QStringLiteral("El camión"), QString()));
    round.answer(typed);
    QCOMPARE(int(round.state()), state);
    // A won round shows the phrase as it was set, with its capital and accent, and not the
    // lower-case text that was typed.
    if (round.state() == RoundState::Won)
        QCOMPARE(round.view().board, QStringLiteral("El camión"));
}

void TestNetMessage::viewNeverHoldsAHiddenLetter()
{
    // What the host sends is encoded from the view: its bytes hold no letter still hidden.
    // Letters outside ASCII, so that no byte of the frame's own structure can look like one.
    PlayerRound round(prepareRoundPhrase(QStringLiteral("ÑÚ OÑ"), QString()));
    round.guess(QStringLiteral("O"));
    NetMessage m;
    m.type = NetType::Board;
    m.view = round.view();
    const QByteArray bytes = frameMessage(m);
    QVERIFY(!bytes.contains(QStringLiteral("Ñ").toUtf8()));
    QVERIFY(!bytes.contains(QStringLiteral("Ú").toUtf8()));
    // Shows that the board did get into the frame; without this, the two checks above would also
    // pass on empty bytes.
    QVERIFY(bytes.contains('O'));
}

QTEST_GUILESS_MAIN(TestNetMessage)
#include "tst_net_message.moc"

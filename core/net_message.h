#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The messages of a game across computers and their framing, as pure code: bytes in,
// messages out, no sockets. Each message is one CBOR map (Qt's own reader and writer)
// behind a four-byte big-endian length. Everything a peer sends is judged here before the
// rest of the game sees it: a frame longer than kMaxMessageBytes, a map that is not one of
// the messages below or a field of the wrong type or size is refused, and a refused stream
// stays refused (the connection is dropped; nothing after the fault is trusted).

namespace qx {

// Raised when a message changes meaning; the greeting carries it and a host refuses others.
// 2: the welcome gives a seat token, and a greeting may carry one to take its seat back; a
// key and an answer name their round, and the board that answers a key names that key.
constexpr int kNetProtocolVersion = 2;
// A seat's secret: 128 random bits from the system's generator.
constexpr int kSeatTokenBytes = 16;
// The largest message body: a board is 42 slots, a written answer at most kMaxAnswer
// characters, so a few hundred bytes are a message; a generous bound, far below memory.
constexpr int kMaxMessageBytes = 4096;
constexpr int kFrameHeaderBytes = 4;
constexpr int kMaxPlayerName = 20;
constexpr int kMaxAnswer = 200;
constexpr int kMaxTopicName = 64;
constexpr int kMaxBoardSlots = 42;
constexpr int kMaxStrikes = 6;

enum class NetType {
    Hello = 1,     // player → host: version, name, and the seat's token when coming back
    Welcome = 2,   // host → player: the player's number and the seat's token
    Refused = 3,   // host → player: why not (then the host closes)
    Round = 4,     // host → player: a round starts (number, topic, board, clock seconds)
    Guess = 5,     // player → host: one key, and its round
    Answer = 6,    // player → host: the whole answer, and its round
    Board = 7,     // host → player: the board as it stands after a guess, and the key judged
    RoundEnd = 8,  // host → player: the round is over for everybody; the phrase
    Ping = 9,      // either way: a token to echo
    Pong = 10,
    Announce = 11,  // UDP: a host on the local network (name, port)
};

// Name: not a valid name; NameTaken: a seat (playing or dropped) has it; SeatGone: the token
// names no seat the host still keeps.
enum class RefusedReason { Version = 1, Full = 2, Name = 3, Protocol = 4, NameTaken = 5, SeatGone = 6 };

// A player's state in a round, as the game screen counts it: 1 playing, 2 lost, 3 won.
enum class RoundState { Playing = 1, Lost = 2, Won = 3 };

// The board as a player may see it: `board` holds the revealed characters and a blank in
// each hidden slot, `hidden` one byte per slot (1 hidden, 0 shown). It never holds a hidden
// character, so the bytes of a Board message cannot give the phrase away.
struct BoardView {
    QString board;
    QByteArray hidden;
    QString strikes;  // the wrong keys in order
    int mistakes = 0;
    RoundState state = RoundState::Playing;
    bool operator==(const BoardView &o) const
    {
        return board == o.board && hidden == o.hidden && strikes == o.strikes && mistakes == o.mistakes
            && state == o.state;
    }
};

// One message; only the fields of its type are meaningful.
struct NetMessage {
    NetType type = NetType::Ping;
    int version = 0;        // Hello
    int number = 0;         // Welcome: player id; Round/Guess/Answer/Board/RoundEnd: round; Ping/Pong: token;
                            // Announce: port
    QString text;           // Hello/Announce: name; Round: topic; Guess: key; Answer; Board: the key judged
                            // (empty after an answer); RoundEnd: phrase
    int seconds = 0;        // Round: the clock (0 none)
    RefusedReason reason = RefusedReason::Protocol;
    BoardView view;         // Round, Board, RoundEnd (the player's final board)
    QByteArray token;       // Welcome: always; Hello: only when taking a seat back (else empty)
};

// A player's name is 1..kMaxPlayerName letters, digits, blanks and - . _ with no blank at
// either end: it is shown on the host's list and read aloud, so nothing that could draw
// (control or format characters) or pretend to be two names passes.
bool validPlayerName(const QString &name);

// The CBOR body of a message, and the body with its frame header.
QByteArray encodeMessage(const NetMessage &m);
QByteArray frameMessage(const NetMessage &m);

// A body as a message; nullopt for anything that is not exactly one valid message.
std::optional<NetMessage> decodeMessage(const QByteArray &body);

// Cuts a stream into messages. Bytes are appended with feed(); next() gives the next whole
// message, nullopt when more bytes are needed or the stream was refused. It never holds more
// than one frame's bytes beyond what feed() was just given, and feed() refuses a frame whose
// header announces more than kMaxMessageBytes at once, before its body arrives.
class MessageReader {
public:
    enum class Status { Ok, TooLarge, Malformed };
    void feed(const QByteArray &bytes);
    std::optional<NetMessage> next();
    Status status() const { return m_status; }
    bool refused() const { return m_status != Status::Ok; }
    qsizetype buffered() const { return m_buffer.size(); }

private:
    void checkHeader();
    QByteArray m_buffer;
    Status m_status = Status::Ok;
};

}  // namespace qx

/*
 * Turns messages into length-prefixed CBOR and back. On the way out frameMessage puts a header
 * before what encodeMessage builds; on the way in MessageReader collects bytes, cuts off one frame
 * at a time and hands its body to decodeMessage, which lets fromMap and readField check it field
 * by field. Both directions take their fields from fieldsOf, so a new field or message type has to
 * be entered there. Between calls only the reader's buffer and status persist, and a status other
 * than Ok is final.
 */
#include "core/net_message.h"

#include <QCborMap>
#include <QCborStreamReader>
#include <QCborValue>
#include <QtEndian>

namespace qx {

namespace {

// The map's keys are small integers: a message is a few dozen bytes.
enum Key : int {
    // These values go over the wire and serve as bit positions in the field masks. A key inserted
    // in the middle renumbers those after it, so peers would misread each other; a new one belongs
    // just before kKeyCount.
    kType = 0,
    kVersion,
    kNumber,
    kText,
    kSeconds,
    kReason,
    kBoard,
    kHidden,
    kStrikes,
    kMistakes,
    kState,
    kToken,
    kKeyCount
};

constexpr int kMaxSeconds = 3600;

// Which fields each message carries; a message with a field of another type, or without one
// of its own, is no message.
unsigned fieldsOf(NetType type)
{
    // The five board fields travel together. Bit kType is in no mask, because the type is read
    // before the other fields.
    constexpr unsigned view = 1u << kBoard | 1u << kHidden | 1u << kStrikes | 1u << kMistakes | 1u << kState;
    switch (type) {
    case NetType::Hello: return 1u << kVersion | 1u << kText | 1u << kToken;
    case NetType::Welcome: return 1u << kNumber | 1u << kToken;
    case NetType::Refused: return 1u << kReason;
    case NetType::Round: return 1u << kNumber | 1u << kText | 1u << kSeconds | view;
    case NetType::Guess: return 1u << kNumber | 1u << kText;
    case NetType::Answer: return 1u << kNumber | 1u << kText;
    case NetType::Board: return 1u << kNumber | 1u << kText | view;
    case NetType::RoundEnd: return 1u << kNumber | 1u << kText | view;
    case NetType::Ping:
    case NetType::Pong: return 1u << kNumber;
    case NetType::Announce: return 1u << kVersion | 1u << kNumber | 1u << kText;
    }
    return 0;
}

// Fields a message may leave out: a first greeting has no token yet.
unsigned optionalFieldsOf(NetType type)
{
    return type == NetType::Hello ? 1u << kToken : 0u;
}

// Lengths count UTF-16 units, as QString::size does. These are upper limits only: a Board's text
// may be empty.
int textLimit(NetType type)
{
    switch (type) {
    case NetType::Hello:
    case NetType::Announce: return kMaxPlayerName;
    case NetType::Round: return kMaxTopicName;
    case NetType::Guess:
    case NetType::Board: return 1;
    case NetType::Answer: return kMaxAnswer;
    case NetType::RoundEnd: return kMaxBoardSlots;
    default: return 0;
    }
}

// Tested on the 64-bit value before the cast to NetType. It relies on the types being numbered
// without gaps from Hello to Announce, so a type added at the end must move the upper bound.
bool isNetType(qint64 t)
{
    return t >= qint64(NetType::Hello) && t <= qint64(NetType::Announce);
}

// The board and its hidden bytes must match slot for slot. With hidden bytes 0, 1, 0 the board "C
// T" passes and "CAT" does not; a blank in a shown slot is fine.
bool validView(const BoardView &v)
{
    if (v.board.size() > kMaxBoardSlots || v.hidden.size() != v.board.size() || v.strikes.size() > kMaxStrikes)
        return false;
    if (v.mistakes < 0 || v.mistakes > kMaxStrikes)
        return false;
    // A hidden slot carries a blank and nothing else: a peer that put a letter there would be
    // sending what the board hides.
    for (qsizetype i = 0; i < v.hidden.size(); ++i) {
        const char h = v.hidden.at(i);
        if (h != 0 && h != 1)
            return false;
        if (h == 1 && v.board.at(i) != u' ')
            return false;
    }
    return true;
}

// The range is checked in 64 bits before narrowing, so a huge number cannot wrap into a valid int.
// On failure *out stays untouched.
bool intIn(const QCborValue &v, qint64 low, qint64 high, int *out)
{
    if (!v.isInteger() || v.toInteger() < low || v.toInteger() > high)
        return false;
    *out = int(v.toInteger());
    return true;
}

// *out is already set when the length fails; fromMap then discards the whole message.
bool textUpTo(const QCborValue &v, int limit, QString *out)
{
    if (!v.isString())
        return false;
    *out = v.toString();
    return out->size() <= limit;
}

// m.type must be set before the call, since the limit for kText depends on it.
bool readField(NetMessage &m, int key, const QCborValue &v)
{
    int state = 0, reason = 0;
    switch (key) {
    case kVersion: return intIn(v, 0, 1 << 30, &m.version);
    case kNumber: return intIn(v, 0, 1 << 30, &m.number);
    case kText: return textUpTo(v, textLimit(m.type), &m.text);
    case kSeconds: return intIn(v, 0, kMaxSeconds, &m.seconds);
    case kReason:
        if (!intIn(v, int(RefusedReason::Version), int(RefusedReason::SeatGone), &reason))
            return false;
        m.reason = RefusedReason(reason);
        return true;
    case kBoard: return textUpTo(v, kMaxBoardSlots, &m.view.board);
    case kHidden:
        if (!v.isByteArray())
            return false;
        m.view.hidden = v.toByteArray();
        return true;
    case kStrikes: return textUpTo(v, kMaxStrikes, &m.view.strikes);
    case kMistakes: return intIn(v, 0, kMaxStrikes, &m.view.mistakes);
    case kState:
        if (!intIn(v, int(RoundState::Playing), int(RoundState::Won), &state))
            return false;
        m.view.state = RoundState(state);
        return true;
    case kToken:
        if (!v.isByteArray() || v.toByteArray().size() != kSeatTokenBytes)
            return false;
        m.token = v.toByteArray();
        return true;
    default: return false;
    }
}

std::optional<NetMessage> fromMap(const QCborMap &map)
{
    const QCborValue type = map.value(kType);
    if (!type.isInteger() || !isNetType(type.toInteger()))
        return std::nullopt;
    NetMessage m;
    m.type = NetType(type.toInteger());
    const unsigned wanted = fieldsOf(m.type);
    unsigned seen = 0;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!it.key().isInteger())
            return std::nullopt;
        const qint64 key = it.key().toInteger();
        if (key == kType)
            continue;
        // The order matters: the range test comes before the shift, which is undefined for a
        // negative or too large count, and before the narrowing to int.
        if (key <= kType || key >= kKeyCount || !(wanted & (1u << key)) || !readField(m, int(key), it.value()))
            return std::nullopt;
        seen |= 1u << key;
    }
    // Optional bits are set on both sides, so their absence makes no difference. A Hello wants
    // bits 1, 3 and 11 (2058); with no token seen is 10, and 10 | 2048 gives 2058 again. Without
    // the name it gives 2050 and is refused.
    if ((seen | optionalFieldsOf(m.type)) != (wanted | optionalFieldsOf(m.type)))
        return std::nullopt;
    if ((wanted & (1u << kBoard)) && !validView(m.view))
        return std::nullopt;
    // textLimit already stops longer texts; this also refuses an empty key.
    if (m.type == NetType::Guess && m.text.size() != 1)
        return std::nullopt;
    return m;
}

}  // namespace

// Separate from decoding, which holds a name to its length only.
bool validPlayerName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxPlayerName || name.front() == u' ' || name.back() == u' ')
        return false;
    for (const QChar c : name) {
        if (!(c.isLetterOrNumber() || c == u' ' || c == u'-' || c == u'.' || c == u'_'))
            return false;
        // Combining marks and surrogates would let one name draw over its neighbour's.
        if (c.isSurrogate() || c.category() == QChar::Mark_NonSpacing)
            return false;
    }
    return !name.contains(QLatin1String("  "));
}

// Limits are not checked here: a value out of range is encoded all the same, and decodeMessage
// refuses it at the other end.
QByteArray encodeMessage(const NetMessage &m)
{
    QCborMap map;
    map.insert(kType, int(m.type));
    const unsigned fields = fieldsOf(m.type);
    // Only a Hello may drop an empty token.
    const unsigned absent = m.token.isEmpty() ? optionalFieldsOf(m.type) : 0u;
    auto put = [&](int key, const QCborValue &v) {
        if ((fields & ~absent) & (1u << key))
            map.insert(key, v);
    };
    put(kVersion, m.version);
    put(kNumber, m.number);
    put(kText, m.text);
    put(kSeconds, m.seconds);
    put(kReason, int(m.reason));
    put(kBoard, m.view.board);
    put(kHidden, QCborValue(m.view.hidden));
    put(kStrikes, m.view.strikes);
    put(kMistakes, m.view.mistakes);
    put(kState, int(m.view.state));
    put(kToken, QCborValue(m.token));
    return map.toCborValue().toCbor();
}

QByteArray frameMessage(const NetMessage &m)
{
    const QByteArray body = encodeMessage(m);
    QByteArray frame(kFrameHeaderBytes, Qt::Uninitialized);
    // A body of 300 bytes gets the header 00 00 01 2C; the header's own four bytes are not
    // counted.
    qToBigEndian<quint32>(quint32(body.size()), frame.data());
    return frame + body;
}

std::optional<NetMessage> decodeMessage(const QByteArray &body)
{
    if (body.size() > kMaxMessageBytes)
        return std::nullopt;
    QCborStreamReader reader(body);
    if (!reader.isMap())
        return std::nullopt;
    // fromCbor moves the reader past the value it parsed, which makes the offset comparison below
    // meaningful.
    const QCborValue value = QCborValue::fromCbor(reader);
    // Exactly one map and nothing after it: trailing bytes are no part of any message.
    if (reader.lastError() != QCborError::NoError || reader.currentOffset() != body.size() || !value.isMap())
        return std::nullopt;
    return fromMap(value.toMap());
}

// Judges the header at the front of the buffer, as soon as its four bytes are there. A length of
// 4096 passes, 4097 ends the stream and frees the buffer.
void MessageReader::checkHeader()
{
    if (m_status != Status::Ok || m_buffer.size() < kFrameHeaderBytes)
        return;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length > quint32(kMaxMessageBytes)) {
        m_status = Status::TooLarge;
        m_buffer.clear();
        m_buffer.squeeze();
    }
}

void MessageReader::feed(const QByteArray &bytes)
{
    if (m_status != Status::Ok)
        return;
    m_buffer.append(bytes);
    checkHeader();
}

// One feed may bring several frames, so call this until it gives nullopt, then ask refused()
// whether the stream ended or just needs more bytes.
std::optional<NetMessage> MessageReader::next()
{
    // Removing a frame brings a new header to the front that feed() has not judged, so it is
    // checked here before its length is used.
    checkHeader();
    if (m_status != Status::Ok || m_buffer.size() < kFrameHeaderBytes)
        return std::nullopt;
    const qsizetype length = qFromBigEndian<quint32>(m_buffer.constData());
    // With a length of 5, nothing is taken until 9 bytes are buffered.
    if (m_buffer.size() < kFrameHeaderBytes + length)
        return std::nullopt;
    std::optional<NetMessage> m = decodeMessage(m_buffer.mid(kFrameHeaderBytes, length));
    // The frame goes whether or not it decoded, so the next header starts at byte 0.
    m_buffer.remove(0, kFrameHeaderBytes + length);
    if (!m) {
        m_status = Status::Malformed;
        m_buffer.clear();
        m_buffer.squeeze();
    }
    return m;
}

}  // namespace qx

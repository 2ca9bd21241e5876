/*
 * Hands out the numbered seats of a game and gives a dropped one back to whoever shows its token.
 * A greeting enters through claim(), which matches a token, refuses, or appends a fresh seat.
 * drop() keeps the entry and its name reserved while release() erases it, so a dropped seat still
 * counts against the capacity. Pointers from find() point into the vector and may dangle after the
 * next claim or release.
 */
#include "net/seats.h"

#include <QRandomGenerator>
#include <algorithm>

namespace qx {

QString Seats::nameKey(const QString &name)
{
    // Compatibility decomposition splits "Á" into A and a combining acute, so the loop can drop
    // the mark, and "ÁNA" and "Ana" both end as "ana".
    const QString decomposed = name.normalized(QString::NormalizationForm_KD);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing
            && c.category() != QChar::Mark_SpacingCombining)
            key.append(c);
    }
    // Upper case first: its full mapping turns ß into SS, which folding alone leaves as it is.
    return key.toUpper().toCaseFolded();
}

QByteArray Seats::newToken()
{
    QByteArray token(kSeatTokenBytes, Qt::Uninitialized);
    // Filled as 32-bit words, so kSeatTokenBytes has to be a multiple of four or the last bytes
    // stay uninitialized.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(token.data()), kSeatTokenBytes / 4);
    return token;
}

Seats::Seat *Seats::find(int seat)
{
    auto it = std::find_if(m_seats.begin(), m_seats.end(), [seat](const Seat &s) { return s.id == seat; });
    return it == m_seats.end() ? nullptr : &*it;
}

const Seats::Seat *Seats::find(int seat) const
{
    return const_cast<Seats *>(this)->find(seat);
}

SeatClaim Seats::take(Seat &seat)
{
    SeatClaim c;
    c.seat = seat.id;
    c.token = seat.token;
    c.name = seat.name;
    seat.connected = true;
    return c;
}

SeatClaim Seats::claim(const QString &name, const QByteArray &token, bool freeDropped)
{
    SeatClaim refusal;
    if (!token.isEmpty()) {
        // Compared in full whatever differs first: the time taken says nothing of the token.
        auto same = [&token](const QByteArray &t) {
            if (t.size() != token.size())
                return false;
            char diff = 0;
            for (qsizetype i = 0; i < t.size(); ++i)
                diff |= char(t.at(i) ^ token.at(i));
            return diff == 0;
        };
        for (Seat &s : m_seats) {
            if (same(s.token)) {
                // Read before take(), which marks the seat connected and would make a plain return
                // look like a displacement.
                const bool wasConnected = s.connected;
                SeatClaim c = take(s);
                c.returning = true;
                c.displaced = wasConnected;
                return c;
            }
        }
        // A token that matches nothing ends here; it does not fall back to the name.
        refusal.refused = RefusedReason::SeatGone;
        return refusal;
    }
    if (!validPlayerName(name)) {
        refusal.refused = RefusedReason::Name;
        return refusal;
    }
    const QString key = nameKey(name);
    if (std::any_of(m_seats.begin(), m_seats.end(), [&key](const Seat &s) { return s.key == key; })) {
        refusal.refused = RefusedReason::NameTaken;
        return refusal;
    }
    // Comes after the name checks, so a refused name costs no dropped player their seat. With
    // capacity 4, ids 1 to 4 and drops of 3 then 2, seat 3 is released and the newcomer gets id 5.
    if (live() >= m_capacity && freeDropped) {
        const std::vector<int> gone = dropped();
        if (!gone.empty())
            release(gone.front());
    }
    if (live() >= m_capacity) {
        refusal.refused = RefusedReason::Full;
        return refusal;
    }
    Seat seat;
    seat.id = m_nextId++;
    seat.name = name;
    seat.key = key;
    seat.token = newToken();
    m_seats.push_back(seat);
    return take(m_seats.back());
}

void Seats::drop(int seat)
{
    if (Seat *s = find(seat)) {
        s->connected = false;
        // A growing counter orders the drops; a seat dropped again after a return moves to the
        // end.
        s->dropOrder = ++m_drops;
    }
}

void Seats::release(int seat)
{
    m_seats.erase(std::remove_if(m_seats.begin(), m_seats.end(), [seat](const Seat &s) { return s.id == seat; }),
                  m_seats.end());
}

std::vector<int> Seats::dropped() const
{
    std::vector<const Seat *> gone;
    for (const Seat &s : m_seats) {
        if (!s.connected)
            gone.push_back(&s);
    }
    std::sort(gone.begin(), gone.end(),
              [](const Seat *a, const Seat *b) { return a->dropOrder < b->dropOrder; });
    std::vector<int> ids;
    for (const Seat *s : gone)
        ids.push_back(s->id);
    return ids;
}

bool Seats::isConnected(int seat) const
{
    const Seat *s = find(seat);
    return s && s->connected;
}

int Seats::connected() const
{
    return int(std::count_if(m_seats.begin(), m_seats.end(), [](const Seat &s) { return s.connected; }));
}

}  // namespace qx

#pragma once

#include "core/net_message.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The seats of a game across computers, whatever carries the players' messages: who holds
// which seat, under which name, and the secret that gives a dropped seat back. A seat is its
// token, never its name: a name only keeps others from taking one that is in use (playing or
// dropped), compared without case or accents, so "Ana" and "ÁNA" are one name on the table.

namespace qx {

struct SeatClaim {
    std::optional<RefusedReason> refused;  // set: no seat, and why
    int seat = 0;                          // the seat's id (1, 2, …; never reused)
    bool returning = false;                // the token took back a seat it held
    bool displaced = false;                // that seat was still connected elsewhere: close that one
    QByteArray token;
    QString name;
};

class Seats {
public:
    explicit Seats(int capacity) : m_capacity(capacity) {}

    // A greeting's claim: with a token, the seat it names (whatever name is given); without
    // one, a new seat under the name. `freeDropped`: a dropped seat may make room for a new
    // one (between rounds, when no round of the dropped player's is waiting for them).
    SeatClaim claim(const QString &name, const QByteArray &token, bool freeDropped);
    // The seat's connection ended: kept for its token until released.
    void drop(int seat);
    // The seat ends for good: its name is free again and its token names nothing.
    void release(int seat);
    // Every dropped seat, oldest drop first.
    std::vector<int> dropped() const;
    bool isConnected(int seat) const;
    bool isLive(int seat) const { return find(seat) != nullptr; }
    int live() const { return int(m_seats.size()); }
    int connected() const;
    int capacity() const { return m_capacity; }

    // The form names are compared in: case folded, accents and other marks taken off.
    static QString nameKey(const QString &name);
    // kSeatTokenBytes from the system's generator (the kernel's), not a seeded one.
    static QByteArray newToken();

private:
    struct Seat {
        int id = 0;
        QString name, key;
        QByteArray token;
        bool connected = true;
        quint64 dropOrder = 0;
    };
    Seat *find(int seat);
    const Seat *find(int seat) const;
    SeatClaim take(Seat &seat);

    int m_capacity;
    int m_nextId = 1;
    quint64 m_drops = 0;
    std::vector<Seat> m_seats;
};

}  // namespace qx

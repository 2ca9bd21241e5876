#pragma once

// The hostile peers of the network tests and the benchmark: each attack on a host's port
// from raw sockets, and whether the host has closed every one of them.

#include "core/net_message.h"
#include "net/net_host.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <memory>
#include <vector>

namespace qx::test {

enum class Attack {
    Garbage,
    HugeMessage,
    OneByteASecond,
    FiveHundredConnections,
    WrongVersion,
    PingsInsteadOfGreeting,  // every waiting place taken by peers that only ping
    SilentPlayer,            // greets, then never answers again (a link gone without a word)
};

inline QByteArray helloFrame(int version, const QString &name = QStringLiteral("Intrusa"))
{
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.version = version;
    hello.text = name;
    return frameMessage(hello);
}

inline QByteArray pingFrame()
{
    NetMessage ping;
    ping.type = NetType::Ping;
    ping.number = 1;
    return frameMessage(ping);
}

// How many connections an attack opens.
inline int connectionsOf(Attack attack)
{
    switch (attack) {
    case Attack::FiveHundredConnections: return 500;
    case Attack::PingsInsteadOfGreeting: return HostLimits().maxWaiting;
    default: return 1;
    }
}

// The attacker's sockets and what it does with them; done() says the host has dealt with it.
struct Attacker {
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QTimer drip;
    QByteArray dripBytes;
    QByteArray reply;

    void start(Attack attack, quint16 port)
    {
        for (int i = 0; i < connectionsOf(attack); ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        QTcpSocket *s = sockets.front().get();
        switch (attack) {
        case Attack::Garbage: {
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            for (qsizetype i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 131 + 7) ^ (i >> 3));
            s->write(noise);
            break;
        }
        case Attack::HugeMessage: {
            QByteArray header(kFrameHeaderBytes, Qt::Uninitialized);
            qToBigEndian<quint32>(100u * 1024 * 1024, header.data());
            s->write(header + QByteArray(100 * 1024 * 1024, 'x'));
            break;
        }
        case Attack::OneByteASecond:
            dripBytes = helloFrame(kNetProtocolVersion);
            QObject::connect(&drip, &QTimer::timeout, [this] {
                if (!dripBytes.isEmpty() && sockets.front()->state() == QAbstractSocket::ConnectedState) {
                    sockets.front()->write(dripBytes.left(1));
                    dripBytes.remove(0, 1);
                }
            });
            drip.start(1000);
            break;
        case Attack::FiveHundredConnections: break;
        case Attack::PingsInsteadOfGreeting:
            // A ping each 200 ms on every connection: none of it is a greeting.
            QObject::connect(&drip, &QTimer::timeout, [this] {
                for (const auto &socket : sockets) {
                    if (socket->state() == QAbstractSocket::ConnectedState)
                        socket->write(pingFrame());
                }
            });
            drip.start(200);
            break;
        case Attack::SilentPlayer:
            // Greets, and from then on neither reads nor writes: the host's pings go unanswered.
            s->write(helloFrame(kNetProtocolVersion, QStringLiteral("Muda")));
            break;
        case Attack::WrongVersion:
            s->write(helloFrame(kNetProtocolVersion + 1));
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { reply += s->readAll(); });
            break;
        }
    }
    bool allClosed() const
    {
        for (const auto &s : sockets) {
            if (s->state() != QAbstractSocket::UnconnectedState)
                return false;
        }
        return true;
    }
};

}  // namespace qx::test

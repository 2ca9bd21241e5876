/*
 * Builds the peers' traffic on Qt sockets that work from the event loop. start() queues
 * connections and bytes, which move while the caller runs the loop. The object must stay at its
 * address after start(), since the timer and read callbacks point into it.
 */
#pragma once

// The hostile peers of the network tests and the benchmark: each attack on a host's port
// from raw sockets, and whether the host has closed every one of them.

#include "core/net_message.h"

#include <QTcpSocket>
#include <QTimer>
#include <QtEndian>
#include <memory>
#include <vector>

namespace qx::test {

enum class Attack { Garbage, HugeMessage, OneByteASecond, FiveHundredConnections, WrongVersion };

// The version is the one thing the caller can vary, so two hellos differ in nothing else.
inline QByteArray helloFrame(int version)
{
    NetMessage hello;
    hello.type = NetType::Hello;
    hello.version = version;
    hello.text = QStringLiteral("Intrusa");
    return frameMessage(hello);
}

// The attacker's sockets and what it does with them; done() says the host has dealt with it.
struct Attacker {
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    QTimer drip;
    QByteArray dripBytes;
    QByteArray reply;

    void start(Attack attack, quint16 port)
    {
        const int count = attack == Attack::FiveHundredConnections ? 500 : 1;
        for (int i = 0; i < count; ++i) {
            sockets.push_back(std::make_unique<QTcpSocket>());
            sockets.back()->connectToHost(QHostAddress::LocalHost, port);
        }
        QTcpSocket *s = sockets.front().get();
        switch (attack) {
        case Attack::Garbage: {
            QByteArray noise(64 * 1024, Qt::Uninitialized);
            // A formula instead of random bytes gives the same noise in every run. Its first four
            // bytes are 07 8A 0D 90, which read as a big-endian frame length would announce about
            // 126 MB.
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
            // The hello itself is valid, so slowness is all that sets this peer apart. Once the
            // host closes the socket, the state test below stops the writes.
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
        case Attack::WrongVersion:
            s->write(helloFrame(kNetProtocolVersion + 1));
            QObject::connect(s, &QTcpSocket::readyRead, [this, s] { reply += s->readAll(); });
            break;
        }
    }
    bool allClosed() const
    {
        // A socket that never connected also counts as closed, and with no sockets the answer is
        // true, so ask after start().
        for (const auto &s : sockets) {
            if (s->state() != QAbstractSocket::UnconnectedState)
                return false;
        }
        return true;
    }
};

}  // namespace qx::test

#pragma once

#include <QElapsedTimer>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSet>
#include <QTimer>

class QUdpSocket;

namespace qx {
class DnsSdPublisher;
class DnsSdBrowser;
}

// Finding hosts on the local network: a host announces itself in one small datagram (the
// Announce message, unframed) at most once a second, to an address given by its owner (the
// local broadcast in the game; the loopback in the tests), and a finder lists what it hears.

namespace qx {

constexpr quint16 kDiscoveryPort = 47474;
// The join list holds at most this many hosts: a flood of announcements costs no more.
constexpr int kMaxFoundHosts = 64;

// The broadcast address of every IPv4 network the machine is on (up, not the loopback).
QList<QHostAddress> broadcastAddresses();

class HostAnnouncer : public QObject {
    Q_OBJECT
public:
    HostAnnouncer(const QHostAddress &target, quint16 targetPort, QObject *parent = nullptr);
    // Announces name and game port now and then every intervalMs (never under a second).
    void start(const QString &name, quint16 gamePort, int intervalMs = 1000);
    void stop();
    // Publishes through DNS-SD as well; while the service is published, the datagrams pause.
    void setDnsSd(bool on);
    bool publishedByDnsSd() const;

private:
    void announce();
    DnsSdPublisher *m_dnsSd = nullptr;
    QUdpSocket *m_socket;
    QHostAddress m_target;
    quint16 m_targetPort;
    QTimer m_timer;
    QByteArray m_datagram;
};

struct FoundHost {
    QHostAddress address;
    quint16 port = 0;
    QString name;
    bool confirmed = false;  // heard more than once
    bool viaDnsSd = false;   // resolved through DNS-SD: stays until the daemon says it left
    QElapsedTimer lastHeard;
};

class HostFinder : public QObject {
    Q_OBJECT
public:
    explicit HostFinder(QObject *parent = nullptr);
    // Listens for announcements on the port (0: any free one, see port()).
    bool start(const QHostAddress &address, quint16 port);
    void stop();
    quint16 port() const;
    const QList<FoundHost> &hosts() const { return m_hosts; }
    // Browses DNS-SD as well (where a daemon answers).
    void setDnsSd(bool on) { m_useDnsSd = on; }

Q_SIGNALS:
    void changed();

private:
    void read();
    bool heard(const QHostAddress &address, quint16 port, const QString &name);
    bool makeRoom(bool forConfirmed);
    void forgetSilent();
    void resolved(const QString &name, const QHostAddress &address, quint16 port);
    void withdrawn(const QString &name);
    bool m_useDnsSd = false;
    DnsSdBrowser *m_dnsSd = nullptr;
    QUdpSocket *m_socket;
    QTimer m_forget;
    QList<FoundHost> m_hosts;
    QSet<quint64> m_seenNow, m_seenBefore;
};

}  // namespace qx

namespace qx {

constexpr quint16 kDefaultGamePort = 47475;

// Where the game listens and announces: the host on an address of the machine the player
// picks, announcing to the local network's broadcast on the discovery port. Tests give their
// own places on the loopback, with free ports, instead.
struct NetworkPlaces {
    QHostAddress announceTo;  // where a host's announcements go
    QHostAddress findOn;      // where a finder listens
    quint16 discoveryPort = 0;  // 0: a free port of the finder's
    QHostAddress hostOn;      // null: the player picks one of the machine's addresses
    quint16 gamePort = kDefaultGamePort;  // 0: any free port
    bool dnsSd = false;  // publish and browse through DNS-SD too
};
inline NetworkPlaces localNetworkPlaces()
{
    return {QHostAddress(QHostAddress::Broadcast), QHostAddress(QHostAddress::AnyIPv4), kDiscoveryPort, QHostAddress(),
            kDefaultGamePort, true};
}

}  // namespace qx

namespace qx {

// The name a host announces unless its owner types another: who hosts and on which machine,
// made a valid name (what no name may hold dropped, cut to kMaxPlayerName).
QString defaultHostName(const QString &user, const QString &machine);

// "address", "address:port" or "[v6]:port" as an address and a port; false when it is none.
bool parseHostAddress(const QString &text, QString *address, quint16 *port);

}  // namespace qx

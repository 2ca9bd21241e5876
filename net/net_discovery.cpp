/*
 * Lets a host be found on the local network over UDP. The announcer encodes its message once, at
 * start, and sends the same bytes at once and on each timer tick. The finder decodes what reaches
 * its socket and keeps one entry per address and port, stamped with the moment it was last heard,
 * while a second timer removes entries that fell silent. changed() follows a host added, renamed
 * or forgotten, but not the clearing in stop().
 */
#include "net/net_discovery.h"

#include "core/net_message.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace qx {

namespace {
constexpr int kForgetMs = 4000;  // a host not heard for four announcements is gone
constexpr int kDatagramsPerRead = 64;
}  // namespace

HostAnnouncer::HostAnnouncer(const QHostAddress &target, quint16 targetPort, QObject *parent)
    : QObject(parent), m_socket(new QUdpSocket(this)), m_target(target), m_targetPort(targetPort)
{
    connect(&m_timer, &QTimer::timeout, this, &HostAnnouncer::announce);
}

void HostAnnouncer::start(const QString &name, quint16 gamePort, int intervalMs)
{
    NetMessage m;
    m.type = NetType::Announce;
    m.version = kNetProtocolVersion;
    m.number = gamePort;
    m.text = name.left(kMaxPlayerName);
    m_datagram = encodeMessage(m);
    m_timer.start(qMax(1000, intervalMs));
    announce();
}

void HostAnnouncer::stop()
{
    m_timer.stop();
}

void HostAnnouncer::announce()
{
    m_socket->writeDatagram(m_datagram, m_target, m_targetPort);
}

HostFinder::HostFinder(QObject *parent) : QObject(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &HostFinder::read);
    m_forget.setInterval(1000);
    connect(&m_forget, &QTimer::timeout, this, &HostFinder::forgetSilent);
}

bool HostFinder::start(const QHostAddress &address, quint16 port)
{
    // Frees the socket for a new bind; the hosts found so far are cleared even if that bind then
    // fails.
    stop();
    if (!m_socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    m_forget.start();
    return true;
}

void HostFinder::stop()
{
    m_socket->close();
    m_forget.stop();
    m_hosts.clear();
}

quint16 HostFinder::port() const
{
    return m_socket->localPort();
}

void HostFinder::read()
{
    bool any = false;
    // A bounded number per turn, each cut to the message limit: a flood of datagrams costs a
    // little time, never memory, and the interface goes on between turns.
    for (int i = 0; i < kDatagramsPerRead && m_socket->hasPendingDatagrams(); ++i) {
        // Room for one byte past the limit, so a datagram that is too long shows as too long
        // instead of being cut to a length that fits.
        const QNetworkDatagram d = m_socket->receiveDatagram(kMaxMessageBytes + 1);
        const std::optional<NetMessage> m = decodeMessage(d.data());
        // The range is checked before the cast to quint16 below, which would turn 65537 into port
        // 1.
        if (!m || m->type != NetType::Announce || m->version != kNetProtocolVersion || m->number <= 0
            || m->number > 65535 || !validPlayerName(m->text))
            continue;
        FoundHost found;
        found.address = d.senderAddress();
        found.port = quint16(m->number);
        found.name = m->text;
        found.lastHeard.start();
        auto same = std::find_if(m_hosts.begin(), m_hosts.end(), [&](const FoundHost &h) {
            return h.address.isEqual(found.address, QHostAddress::TolerantConversion) && h.port == found.port;
        });
        if (same != m_hosts.end()) {
            // A repeat with the same name only renews lastHeard, so it causes no signal.
            any = any || same->name != found.name;
            *same = found;
        } else if (m_hosts.size() < 64) {
            // With 64 hosts listed a new one is ignored until another is forgotten; known ones are
            // still renewed.
            m_hosts.append(found);
            any = true;
        }
    }
    if (m_socket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &HostFinder::read);
    if (any)
        emit changed();
}

void HostFinder::forgetSilent()
{
    // Runs once a second, so a silent host goes between about four and five seconds after its last
    // announcement.
    const qsizetype before = m_hosts.size();
    m_hosts.erase(std::remove_if(m_hosts.begin(), m_hosts.end(),
                                 [](const FoundHost &h) { return h.lastHeard.elapsed() > kForgetMs; }),
                  m_hosts.end());
    if (m_hosts.size() != before)
        emit changed();
}

}  // namespace qx

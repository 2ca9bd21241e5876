#include "net/net_discovery.h"

#include "core/net_message.h"
#include "net/dns_sd.h"

#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QUdpSocket>

namespace qx {

namespace {
constexpr int kForgetMs = 4000;  // a host not heard for four announcements is gone
constexpr int kDatagramsPerRead = 256;
constexpr qsizetype kMaxRemembered = 16384;  // hosts heard in one second, as 8-byte hashes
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
    if (m_dnsSd)
        m_dnsSd->publish(m.text, gamePort);
    m_timer.start(qMax(1000, intervalMs));
    announce();
}

void HostAnnouncer::stop()
{
    m_timer.stop();
    if (m_dnsSd)
        m_dnsSd->withdraw();
}

void HostAnnouncer::setDnsSd(bool on)
{
    delete m_dnsSd;
    m_dnsSd = on ? new DnsSdPublisher(this) : nullptr;
}

bool HostAnnouncer::publishedByDnsSd() const
{
    return m_dnsSd && m_dnsSd->isPublished();
}

void HostAnnouncer::announce()
{
    if (publishedByDnsSd())
        return;  // the desktop's own discovery has it; the datagrams are the fallback
    if (m_target != QHostAddress(QHostAddress::Broadcast)) {
        m_socket->writeDatagram(m_datagram, m_target, m_targetPort);
        return;
    }
    // The limited broadcast needs a route (a LAN without a gateway has none): each network
    // the machine is on gets the announcement on its own broadcast address as well. Read
    // afresh each time, so a cable plugged in later is announced on too.
    m_socket->writeDatagram(m_datagram, m_target, m_targetPort);
    for (const QHostAddress &broadcast : broadcastAddresses())
        m_socket->writeDatagram(m_datagram, broadcast, m_targetPort);
}

QList<QHostAddress> broadcastAddresses()
{
    QList<QHostAddress> all;
    for (const QNetworkInterface &i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanBroadcast)
            || (flags & QNetworkInterface::IsLoopBack))
            continue;
        for (const QNetworkAddressEntry &e : i.addressEntries()) {
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol && !e.broadcast().isNull()
                && !all.contains(e.broadcast()))
                all << e.broadcast();
        }
    }
    return all;
}

HostFinder::HostFinder(QObject *parent) : QObject(parent), m_socket(new QUdpSocket(this))
{
    connect(m_socket, &QUdpSocket::readyRead, this, &HostFinder::read);
    m_forget.setInterval(1000);
    connect(&m_forget, &QTimer::timeout, this, &HostFinder::forgetSilent);
}

bool HostFinder::start(const QHostAddress &address, quint16 port)
{
    stop();
    if (!m_socket->bind(address, port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    m_forget.start();
    if (m_useDnsSd) {
        m_dnsSd = new DnsSdBrowser(this);
        connect(m_dnsSd, &DnsSdBrowser::found, this, &HostFinder::resolved);
        connect(m_dnsSd, &DnsSdBrowser::lost, this, &HostFinder::withdrawn);
        m_dnsSd->start();  // no daemon: the announcements alone
    }
    return true;
}

void HostFinder::stop()
{
    m_socket->close();
    delete m_dnsSd;
    m_dnsSd = nullptr;
    m_forget.stop();
    m_hosts.clear();
    m_seenNow.clear();
    m_seenBefore.clear();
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
        const QNetworkDatagram d = m_socket->receiveDatagram(kMaxMessageBytes + 1);
        const std::optional<NetMessage> m = decodeMessage(d.data());
        if (!m || m->type != NetType::Announce || m->version != kNetProtocolVersion || m->number <= 0
            || m->number > 65535 || !validPlayerName(m->text))
            continue;
        any = heard(d.senderAddress(), quint16(m->number), m->text) || any;
    }
    // Whatever is left is read on the next turn, readyRead or not.
    if (m_socket->hasPendingDatagrams())
        QTimer::singleShot(0, this, &HostFinder::read);
    if (any)
        emit changed();
}

bool HostFinder::heard(const QHostAddress &address, quint16 port, const QString &name)
{
    // A host repeats itself every second; a forger's flood of hosts of its own mostly does not.
    // What was heard in the last second or two is remembered, bounded, as a hash per host.
    const quint64 key = qHash(address.toString()) ^ (quint64(port) << 32) ^ (quint64(qHash(name)) << 1);
    const bool repeated = m_seenNow.contains(key) || m_seenBefore.contains(key);
    if (m_seenNow.size() < kMaxRemembered)
        m_seenNow.insert(key);
    auto same = std::find_if(m_hosts.begin(), m_hosts.end(), [&](const FoundHost &h) {
        return h.address.isEqual(address, QHostAddress::TolerantConversion) && h.port == port;
    });
    if (same != m_hosts.end()) {
        const bool renamed = same->name != name;
        same->name = name;
        same->confirmed = same->confirmed || repeated;
        same->lastHeard.start();
        return renamed;
    }
    if (m_hosts.size() >= kMaxFoundHosts && !makeRoom(repeated))
        return false;
    FoundHost found;
    found.address = address;
    found.port = port;
    found.name = name;
    found.confirmed = repeated;
    found.lastHeard.start();
    m_hosts.append(found);
    return true;
}

void HostFinder::resolved(const QString &name, const QHostAddress &address, quint16 port)
{
    heard(address, port, name);
    for (FoundHost &h : m_hosts) {
        if (h.address.isEqual(address, QHostAddress::TolerantConversion) && h.port == port) {
            h.viaDnsSd = true;
            h.confirmed = true;  // the daemon checked it: no forger's flood pushes it out
        }
    }
    emit changed();
}

void HostFinder::withdrawn(const QString &name)
{
    const qsizetype before = m_hosts.size();
    m_hosts.erase(std::remove_if(m_hosts.begin(), m_hosts.end(),
                                 [&](const FoundHost &h) { return h.viaDnsSd && h.name == name; }),
                  m_hosts.end());
    if (m_hosts.size() != before)
        emit changed();
}

bool HostFinder::makeRoom(bool forConfirmed)
{
    // The oldest heard once goes first; a host heard again may push out the stalest of all.
    auto oldest = m_hosts.end();
    for (auto it = m_hosts.begin(); it != m_hosts.end(); ++it) {
        if (!it->confirmed && (oldest == m_hosts.end() || it->lastHeard.elapsed() > oldest->lastHeard.elapsed()))
            oldest = it;
    }
    if (oldest == m_hosts.end() && forConfirmed) {
        oldest = std::max_element(m_hosts.begin(), m_hosts.end(), [](const FoundHost &a, const FoundHost &b) {
            return a.lastHeard.elapsed() < b.lastHeard.elapsed();
        });
    }
    if (oldest == m_hosts.end())
        return false;
    m_hosts.erase(oldest);
    return true;
}

void HostFinder::forgetSilent()
{
    m_seenBefore = std::move(m_seenNow);
    m_seenNow.clear();
    if (m_socket->hasPendingDatagrams())
        read();
    const qsizetype before = m_hosts.size();
    m_hosts.erase(std::remove_if(m_hosts.begin(), m_hosts.end(),
                                 [](const FoundHost &h) { return !h.viaDnsSd && h.lastHeard.elapsed() > kForgetMs; }),
                  m_hosts.end());
    if (m_hosts.size() != before)
        emit changed();
}

QString defaultHostName(const QString &user, const QString &machine)
{
    QString name;
    for (const QChar c : user + QLatin1Char(' ') + machine.section(u'.', 0, 0)) {
        if (c.isLetterOrNumber() || c == u'-' || c == u'_' || (c == u' ' && !name.isEmpty() && !name.endsWith(u' ')))
            name += c;
    }
    name = name.left(kMaxPlayerName);
    while (!name.isEmpty() && (name.back() == u' ' || name.back() == u'-' || name.back() == u'_'))
        name.chop(1);  // the cut leaves no dangling sign
    return validPlayerName(name) ? name : QStringLiteral("Quorvix");
}

bool parseHostAddress(const QString &text, QString *address, quint16 *port)
{
    QString host = text.trimmed();
    *port = kDefaultGamePort;
    const int colon = host.lastIndexOf(u':');
    const bool bracketed = host.startsWith(u'[');
    // A bare IPv6 address has colons of its own; a port after one needs the brackets.
    if (colon > 0 && (bracketed || host.indexOf(u':') == colon)) {
        bool ok = false;
        const uint p = host.mid(colon + 1).toUInt(&ok);
        if (!ok || p == 0 || p > 65535)
            return false;
        *port = quint16(p);
        host = host.left(colon);
    }
    if (bracketed) {
        if (!host.endsWith(u']'))
            return false;
        host = host.mid(1, host.size() - 2);
    }
    QHostAddress parsed;
    if (!parsed.setAddress(host))
        return false;
    *address = parsed.toString();
    return true;
}

}  // namespace qx

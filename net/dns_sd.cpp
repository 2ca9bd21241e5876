/*
 * Announces a game host on the local network and finds other hosts, by driving Avahi's C client
 * from Qt's event loop. A publisher or browser opens its own AvahiSession, whose client registers
 * its sockets and deadlines through kQtPoll. When one fires, Avahi runs and calls into
 * DnsSdCallbacks, which casts the user data back to the object. For a publisher the path goes
 * through clientState, addService and groupState to publishedChanged; for a browser, a new service
 * is resolved first and then emitted as found. Groups and browsers belong to their client, so they
 * are released before it.
 */
#include "net/dns_sd.h"

#include "core/net_message.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-client/publish.h>
#include <avahi-common/address.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/timeval.h>
#include <avahi-common/watch.h>

// Avahi asks its caller for a poll of file descriptors and timeouts (AvahiPoll); the one here
// is Qt's own event loop: a watch is a pair of socket notifiers, a timeout a single-shot timer.

struct AvahiWatch {
    // Neither notifier has a Qt parent, so watchFree has to delete both.
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
    AvahiWatchCallback callback;
    void *userdata;
    // Set just before the callback runs, so that watchEvents can report the event being delivered.
    AvahiWatchEvent happened = AvahiWatchEvent(0);
};

struct AvahiTimeout {
    QTimer timer;
    AvahiTimeoutCallback callback;
    void *userdata;
};

namespace qx {

namespace {

void watchUpdate(AvahiWatch *w, AvahiWatchEvent events)
{
    w->read->setEnabled(events & AVAHI_WATCH_IN);
    w->write->setEnabled(events & AVAHI_WATCH_OUT);
}

AvahiWatch *watchNew(const AvahiPoll *, int fd, AvahiWatchEvent events, AvahiWatchCallback callback, void *userdata)
{
    auto *w = new AvahiWatch{nullptr, nullptr, callback, userdata};
    w->read = new QSocketNotifier(fd, QSocketNotifier::Read);
    w->write = new QSocketNotifier(fd, QSocketNotifier::Write);
    const auto fire = [w, fd](AvahiWatchEvent e) {
        w->happened = e;
        w->callback(w, fd, e, w->userdata);
    };
    QObject::connect(w->read, &QSocketNotifier::activated, [fire] { fire(AVAHI_WATCH_IN); });
    QObject::connect(w->write, &QSocketNotifier::activated, [fire] { fire(AVAHI_WATCH_OUT); });
    // A new notifier starts out enabled; this switches off whichever direction Avahi did not ask
    // for.
    watchUpdate(w, events);
    return w;
}

AvahiWatchEvent watchEvents(AvahiWatch *w)
{
    return w->happened;
}

void watchFree(AvahiWatch *w)
{
    delete w->read;
    delete w->write;
    delete w;
}

void timeoutUpdate(AvahiTimeout *t, const struct timeval *tv)
{
    // No time means disarmed, not freed: Avahi may set the same timeout again later.
    if (!tv) {
        t->timer.stop();
        return;
    }
    // Avahi's times are absolute; its own avahi_age says how far off one is.
    const AvahiUsec left = -avahi_age(tv);
    // Microseconds are rounded up, so that the timer does not aim short of the deadline: 1500
    // gives (1500 + 999) / 1000 = 2 ms. A deadline already past, say -5000, gives -4 and is held
    // at 0, which fires on the next turn of the event loop. The cap of one day keeps the value
    // within an int.
    t->timer.start(int(qBound<AvahiUsec>(0, (left + 999) / 1000, AvahiUsec(24) * 3600 * 1000)));
}

AvahiTimeout *timeoutNew(const AvahiPoll *, const struct timeval *tv, AvahiTimeoutCallback callback, void *userdata)
{
    auto *t = new AvahiTimeout;
    t->callback = callback;
    t->userdata = userdata;
    t->timer.setSingleShot(true);
    QObject::connect(&t->timer, &QTimer::timeout, [t] { t->callback(t, t->userdata); });
    timeoutUpdate(t, tv);
    return t;
}

void timeoutFree(AvahiTimeout *t)
{
    delete t;
}

// Filled by position, so the order must follow AvahiPoll's fields. The first, its user data, is
// null because the functions here ignore the poll they are handed.
const AvahiPoll kQtPoll = {nullptr, watchNew, watchUpdate, watchEvents, watchFree, timeoutNew, timeoutUpdate, timeoutFree};

}  // namespace

// One client of the daemon; it frees what it made when it goes.
struct AvahiSession {
    AvahiClient *client = nullptr;
    // Freeing a client also frees the groups, browsers and resolvers made from it, so pointers to
    // those are dead afterwards.
    ~AvahiSession()
    {
        if (client)
            avahi_client_free(client);
    }
};

// The C callbacks, with the object they belong to as their user data.
struct DnsSdCallbacks {
    static void publisherClient(AvahiClient *, AvahiClientState state, void *self)
    {
        static_cast<DnsSdPublisher *>(self)->clientState(int(state));
    }
    static void group(AvahiEntryGroup *, AvahiEntryGroupState state, void *self)
    {
        static_cast<DnsSdPublisher *>(self)->groupState(int(state));
    }
    static void browserClient(AvahiClient *, AvahiClientState, void *) {}
    static void resolved(AvahiServiceResolver *r, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event, const char *name,
                         const char *, const char *, const char *, const AvahiAddress *a, uint16_t port,
                         AvahiStringList *, AvahiLookupResultFlags, void *self)
    {
        if (event == AVAHI_RESOLVER_FOUND && a && a->proto == AVAHI_PROTO_INET && port > 0) {
            // A name from the network is a name like any other a peer gives: judged the same.
            const QString shown = QString::fromUtf8(name).left(kMaxPlayerName);
            // The IPv4 address arrives in network byte order and QHostAddress takes host order;
            // the port is in host order already.
            if (validPlayerName(shown))
                emit static_cast<DnsSdBrowser *>(self)->found(shown, QHostAddress(qFromBigEndian(a->data.ipv4.address)),
                                                              port);
        }
        // Nothing else keeps a pointer to the resolver, so it is freed here after its first
        // answer, whether that was a host, a failure or a rejected name.
        avahi_service_resolver_free(r);
    }
    static void browsed(AvahiServiceBrowser *b, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                        const char *name, const char *type, const char *domain, AvahiLookupResultFlags, void *self)
    {
        if (event == AVAHI_BROWSER_NEW) {
            // Browsing covers all interfaces, so one service may be reported, and then found, more
            // than once.
            avahi_service_resolver_new(avahi_service_browser_get_client(b), interface, protocol, name, type, domain,
                                       AVAHI_PROTO_INET, AvahiLookupFlags(0), resolved, self);
        } else if (event == AVAHI_BROWSER_REMOVE) {
            // Cut to the same length as in resolved(), so that it matches the name found() gave.
            // It is also sent for a service that never resolved, so a receiver must accept names
            // it does not know.
            emit static_cast<DnsSdBrowser *>(self)->lost(QString::fromUtf8(name).left(kMaxPlayerName));
        }
    }
};

namespace {

std::unique_ptr<AvahiSession> connectToDaemon(AvahiClientCallback callback, void *self)
{
    auto session = std::make_unique<AvahiSession>();
    int error = 0;
    // Avahi may call the callback before this returns, while the caller has no session stored yet.
    session->client = avahi_client_new(&kQtPoll, AvahiClientFlags(0), callback, self, &error);
    if (!session->client)
        return nullptr;  // no daemon (or no system bus): the caller falls back
    return session;
}

}  // namespace

DnsSdPublisher::DnsSdPublisher(QObject *parent) : QObject(parent) {}

DnsSdPublisher::~DnsSdPublisher()
{
    withdraw();
}

// True means a daemon was reached, not that the name is out: publishedChanged tells that later. If
// the client is not running yet, clientState adds the service once it is.
bool DnsSdPublisher::publish(const QString &name, quint16 port)
{
    m_name = name.toUtf8();
    m_port = port;
    if (!m_session)
        m_session = connectToDaemon(&DnsSdCallbacks::publisherClient, this);
    if (!m_session)
        return false;
    if (avahi_client_get_state(m_session->client) == AVAHI_CLIENT_S_RUNNING)
        addService();
    return true;
}

void DnsSdPublisher::withdraw()
{
    // The group goes before the session, since freeing the client would free it too and leave
    // m_group dangling.
    if (m_group)
        avahi_entry_group_free(static_cast<AvahiEntryGroup *>(m_group));
    m_group = nullptr;
    m_session.reset();
    setPublished(false);
}

void DnsSdPublisher::clientState(int state)
{
    // The m_session test skips a call made from inside avahi_client_new; publish() checks the
    // state itself once the session is stored.
    if (state == AVAHI_CLIENT_S_RUNNING && m_session)
        addService();
    else if (state == AVAHI_CLIENT_FAILURE || state == AVAHI_CLIENT_S_COLLISION)
        setPublished(false);
}

void DnsSdPublisher::addService()
{
    auto *group = static_cast<AvahiEntryGroup *>(m_group);
    if (!group) {
        group = avahi_entry_group_new(m_session->client, &DnsSdCallbacks::group, this);
        m_group = group;
        if (!group)
            return setPublished(false);
    }
    // A committed group takes no new entry until it is emptied; the reset lets one group serve a
    // changed name or port.
    avahi_entry_group_reset(group);
    const QByteArray version = "v=" + QByteArray::number(kNetProtocolVersion);
    if (avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), m_name.constData(),
                                      kDnsSdType, nullptr, nullptr, m_port, version.constData(), nullptr)
            < 0
        || avahi_entry_group_commit(group) < 0)
        setPublished(false);
}

void DnsSdPublisher::groupState(int state)
{
    if (state == AVAHI_ENTRY_GROUP_ESTABLISHED) {
        setPublished(true);
    } else if (state == AVAHI_ENTRY_GROUP_COLLISION) {
        // Another host has the name on this network: the next one Avahi proposes ("Aula #2"),
        // without the sign, which no name in the join list may hold ("Aula 2").
        char *other = avahi_alternative_service_name(m_name.constData());
        // If "Aula 2" is taken as well, Avahi finds no sign to count up from and proposes "Aula 2
        // #2", which becomes "Aula 2 2".
        m_name = QByteArray(other).replace(" #", " ");
        avahi_free(other);
        addService();
    } else if (state == AVAHI_ENTRY_GROUP_FAILURE) {
        setPublished(false);
    }
}

void DnsSdPublisher::setPublished(bool published)
{
    if (published == m_published)
        return;
    // Stored before the signal, so a slot that asks isPublished() gets the new value.
    m_published = published;
    emit publishedChanged(published);
}

DnsSdBrowser::DnsSdBrowser(QObject *parent) : QObject(parent) {}

DnsSdBrowser::~DnsSdBrowser()
{
    stop();
}

bool DnsSdBrowser::start()
{
    stop();
    m_session = connectToDaemon(&DnsSdCallbacks::browserClient, this);
    if (!m_session)
        return false;
    m_browser = avahi_service_browser_new(m_session->client, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, kDnsSdType, nullptr,
                                          AvahiLookupFlags(0), &DnsSdCallbacks::browsed, this);
    if (!m_browser) {
        // Without a browser the session has no use, so a failed start leaves nothing open.
        m_session.reset();
        return false;
    }
    return true;
}

void DnsSdBrowser::stop()
{
    if (m_browser)
        avahi_service_browser_free(static_cast<AvahiServiceBrowser *>(m_browser));
    // Cleared so that a second stop(), from start() or the destructor, does not free the browser
    // again.
    m_browser = nullptr;
    m_session.reset();
}

}  // namespace qx

#pragma once

#include <QHostAddress>
#include <QObject>
#include <memory>

// DNS-SD (mDNS) the desktop's way, through the Avahi daemon's client library: a host
// publishes `_quorvix._tcp` under its name and a join screen browses for it. Both run on the
// caller's Qt event loop (Avahi's poll is served by socket notifiers and timers). Where no
// Avahi daemon answers, available() stays false and the game's own announcement is used.

namespace qx {

inline constexpr char kDnsSdType[] = "_quorvix._tcp";

struct AvahiSession;

class DnsSdPublisher : public QObject {
    Q_OBJECT
public:
    explicit DnsSdPublisher(QObject *parent = nullptr);
    ~DnsSdPublisher() override;
    // Publishes (or publishes again under a new name or port); false: no daemon to publish with.
    bool publish(const QString &name, quint16 port);
    void withdraw();
    bool isPublished() const { return m_published; }

Q_SIGNALS:
    // The daemon took the service (true) or lost it (false: the fallback is needed again).
    void publishedChanged(bool published);

private:
    friend struct DnsSdCallbacks;
    void clientState(int state);
    void groupState(int state);
    void addService();
    void setPublished(bool published);

    std::unique_ptr<AvahiSession> m_session;
    void *m_group = nullptr;  // AvahiEntryGroup
    QByteArray m_name;
    quint16 m_port = 0;
    bool m_published = false;
};

class DnsSdBrowser : public QObject {
    Q_OBJECT
public:
    explicit DnsSdBrowser(QObject *parent = nullptr);
    ~DnsSdBrowser() override;
    // false: no daemon to browse with.
    bool start();
    void stop();

Q_SIGNALS:
    void found(const QString &name, const QHostAddress &address, quint16 port);
    void lost(const QString &name);

private:
    friend struct DnsSdCallbacks;
    std::unique_ptr<AvahiSession> m_session;
    void *m_browser = nullptr;  // AvahiServiceBrowser
};

}  // namespace qx

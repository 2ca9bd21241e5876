#pragma once

// What the windows' notifications were shown with, in order: the texts a screen reader
// presents (ui/accessibility.h's announce). Header-only; a test installs recordAnnouncement
// as QAccessible's update handler and clears announcements() where it starts listening.

#include <QAccessible>
#include <QStringList>

namespace qx {

inline QStringList &announcements()
{
    static QStringList messages;
    return messages;
}

inline void recordAnnouncement(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    if (event->type() == QAccessible::ObjectShow && event->object()
        && event->object()->objectName() == QLatin1String("qxAnnouncer") && iface)
        announcements() << iface->text(QAccessible::Name);
}

}  // namespace qx

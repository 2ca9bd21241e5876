#pragma once

#include <QString>

namespace qx {

// libdbus, which Qt Gui uses for the session bus (accessibility, the desktop's portals), starts a
// bus of its own ("autolaunch": it forks dbus-launch) when DBUS_SESSION_BUS_ADDRESS is unset.
// That fork can hang a start-up (a forked child inheriting a lock held by another thread) and
// leaves a daemon behind. The game uses the desktop's bus when there is one and otherwise goes
// on without a bus.

// The address the game's session bus should have: the one given, else the desktop's per-user
// bus socket when it exists (runtimeDir/bus, as systemd and dbus-user-session make it), else
// "disabled:", which libdbus refuses without starting anything.
QString sessionBusAddress(const QString &given, const QString &runtimeDir);

// Sets DBUS_SESSION_BUS_ADDRESS so before anything in the process opens the bus.
void avoidSessionBusAutolaunch();

}  // namespace qx

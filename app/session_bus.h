#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace qx {

// libdbus, which Qt Gui uses for the session bus (accessibility, the desktop's portals), starts a
// bus of its own ("autolaunch": it forks dbus-launch) when DBUS_SESSION_BUS_ADDRESS is unset.
// That fork can hang a start-up (a forked child inheriting a lock held by another thread) and
// leaves a daemon behind. The game uses the desktop's bus when there is one and otherwise goes
// on without a bus.

// The address the game's session bus should have: the one given, else the desktop's per-user
// bus socket when it exists (runtimeDir/bus, as systemd and dbus-user-session make it, its
// path escaped as D-Bus addresses require), else "disabled:", which libdbus refuses without
// starting anything.
QString sessionBusAddress(const QString &given, const QString &runtimeDir);

// A value for a D-Bus address: every byte outside [-0-9A-Za-z_/.\*] of its UTF-8 as %XX.
QString escapedAddressValue(const QString &value);

// Sets DBUS_SESSION_BUS_ADDRESS so before anything in the process opens the bus, for the
// game's own connection only: returns the environment the game was started with, which the
// programs it starts (the text viewer, the browser, the game restarted) are given, so that
// they find the desktop's bus, or do without one, as they would have without the game.
QProcessEnvironment avoidSessionBusAutolaunch();

}  // namespace qx

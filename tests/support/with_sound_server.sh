#!/usr/bin/env bash
# Runs a command with a sound server of its own: PulseAudio with a null sink (it plays to
# nothing, but takes and times every sample as a real device does), in a private runtime folder,
# so parallel tests never share or disturb a server and the player's desktop is never touched.
# The server ends with the command.
# Usage: with_sound_server.sh COMMAND [ARGUMENTS...]
set -uo pipefail
command -v pulseaudio >/dev/null || { echo "SKIP: pulseaudio is not installed"; exit 77; }
home=$(mktemp -d)
trap 'pactl exit >/dev/null 2>&1; rm -rf "$home"' EXIT
export HOME=$home XDG_RUNTIME_DIR=$home/runtime XDG_CONFIG_HOME=$home/config
# No session bus for the server either: nothing may autolaunch one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
unset PULSE_SERVER PULSE_SINK
mkdir -m 700 "$XDG_RUNTIME_DIR"
# --daemonize returns once the server is ready to take clients; --exit-idle-time ends a server
# that this script could not end (killed with it) a few seconds after its last client.
pulseaudio -n --daemonize=yes --use-pid-file=no --exit-idle-time=10 --log-target=stderr --log-level=error \
    -L module-null-sink -L "module-native-protocol-unix socket=$XDG_RUNTIME_DIR/pulse/native" \
    || { echo "FAIL: the sound server did not start"; exit 1; }
"$@"

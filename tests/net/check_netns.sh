#!/usr/bin/env bash
# Host and player on a LAN of their own: three network namespaces made here (a bridge in one,
# a veth pair from it to each side), addresses 10.31.0.1 and .2, and no default route — a
# classroom switch without a gateway. Nothing is sent anywhere else.
#   check_netns.sh NET_PEER discovery   the player's finder hears the host's announcement
#   check_netns.sh NET_PEER outage      the player's link is down 30 s: back on the same round
#   check_netns.sh NET_PEER dnssd       each side with an Avahi daemon and a system bus of its
#                                       own: the player finds the host through DNS-SD
set -u
peer=$1
mode=$2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: network namespaces need root (CI runs as root)"
    exit 77
fi
n=qx31-$$-${mode:0:4}
br=$n-br h=$n-h p=$n-p
work=$(mktemp -d "${TMPDIR:-/tmp}/qx31-netns.XXXXXX")
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    ip netns del "$h" 2>/dev/null; ip netns del "$p" 2>/dev/null; ip netns del "$br" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
# Namespaces of an earlier run of this test that was killed before it could clean up.
for old in $(ip netns list | awk '{print $1}' | grep '^qx31-[0-9]*-'); do
    owner=${old#qx31-}
    owner=${owner%%-*}
    kill -0 "$owner" 2>/dev/null || ip netns del "$old" 2>/dev/null
done

set -e
for ns in "$br" "$h" "$p"; do
    ip netns add "$ns"
    ip -n "$ns" link set lo up
done
ip -n "$br" link add br0 type bridge
ip -n "$br" link set br0 up
address=1
for side in "$h" "$p"; do
    ip -n "$br" link add "v-${side: -1}" type veth peer name eth0 netns "$side"
    ip -n "$br" link set "v-${side: -1}" master br0 up
    ip -n "$side" addr add "10.31.0.$address/24" dev eth0
    ip -n "$side" link set eth0 up
    address=$((address + 1))
done
set +e
if ip -n "$p" route show default | grep -q .; then
    echo "the test's LAN has a default route"; exit 1
fi

# Waits (bounded) for a line in a peer's output.
wait_line() {
    local file=$1 text=$2 seconds=$3
    for _ in $(seq $((seconds * 10))); do
        grep -q "$text" "$file" 2>/dev/null && return 0
        sleep 0.1
    done
    echo "not seen within ${seconds}s: $text"; cat "$file"; return 1
}

# For DNS-SD: a system bus and an Avahi daemon per side, the daemon in a mount namespace of its
# own with a /run of its own (its pid file), answering on that side's eth0 only.
start_avahi() {
    local side=$1 tag=$2
    cat >"$work/bus-$tag.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
  <listen>unix:path=$work/bus-$tag</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    cat >"$work/avahi-$tag.conf" <<CONF
[server]
host-name=qx31-$tag-$$
use-ipv4=yes
use-ipv6=no
allow-interfaces=eth0
enable-dbus=yes
[wide-area]
enable-wide-area=no
[publish]
publish-hinfo=no
publish-workstation=no
CONF
    dbus-daemon --config-file="$work/bus-$tag.conf" --nofork --nopidfile &
    pids+=($!)
    for _ in $(seq 50); do [ -S "$work/bus-$tag" ] && break; sleep 0.1; done
    ip netns exec "$side" unshare -m sh -c "mount -t tmpfs tmpfs /run && mkdir /run/avahi-daemon && \
        DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/bus-$tag exec avahi-daemon --no-drop-root --no-chroot --no-rlimits \
        -f $work/avahi-$tag.conf" >"$work/avahi-$tag.log" 2>&1 &
    pids+=($!)
    wait_line "$work/avahi-$tag.log" "Server startup complete" 20 || return 1
}
if [ "$mode" = dnssd ]; then
    command -v avahi-daemon >/dev/null && command -v dbus-daemon >/dev/null || { echo "avahi-daemon or dbus-daemon missing"; exit 1; }
    start_avahi "$h" h || exit 1
    start_avahi "$p" p || exit 1
    export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/bus-h
fi

QT_QPA_PLATFORM=offscreen ip netns exec "$h" "$peer" host "Aula 31" >"$work/host" 2>&1 &
pids+=($!)
wait_line "$work/host" "listening" 20 || exit 1

case $mode in
dnssd)
    DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work/bus-p ip netns exec "$p" "$peer" find 20 dns-sd >"$work/find" 2>&1
    status=$?
    cat "$work/find"
    [ $status = 0 ] && grep -q "found Aula 31 10.31.0.1 47475 dns-sd" "$work/find"
    exit $?
    ;;
discovery)
    ip netns exec "$p" "$peer" find 20 >"$work/find" 2>&1
    status=$?
    cat "$work/find"
    [ $status = 0 ] && grep -q "found Aula 31 10.31.0.1 47475 broadcast" "$work/find"
    exit $?
    ;;
outage)
    port=$(sed -n 's/^listening //p' "$work/host")
    ip netns exec "$p" "$peer" player 10.31.0.1 "$port" >"$work/player" 2>&1 &
    player=$!
    pids+=($player)
    wait_line "$work/player" "^ready" 30 || exit 1
    ip -n "$br" link set v-p down
    sleep 30
    ip -n "$br" link set v-p up
    # Back within a minute of the link's return, or not at all.
    for _ in $(seq 600); do
        kill -0 "$player" 2>/dev/null || break
        sleep 0.1
    done
    kill "$player" 2>/dev/null
    wait "$player"
    status=$?
    echo "--- host"; cat "$work/host"; echo "--- player"
    cat "$work/player"
    [ $status = 0 ] && grep -q "^reconnecting" "$work/player" && grep -q "same board: yes" "$work/player"
    exit $?
    ;;
esac
echo "unknown mode $mode"
exit 2

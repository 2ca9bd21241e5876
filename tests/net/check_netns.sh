#!/usr/bin/env bash
# Host and player on a LAN of their own: three network namespaces made here (a bridge in one,
# a veth pair from it to each side), addresses 10.31.0.1 and .2, and no default route — a
# classroom switch without a gateway. Nothing is sent anywhere else.
#   check_netns.sh NET_PEER discovery   the player's finder hears the host's announcement
#   check_netns.sh NET_PEER outage      the player's link is down 30 s: back on the same round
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
        grep -q "$text" "$file" && return 0
        sleep 0.1
    done
    echo "not seen within ${seconds}s: $text"; cat "$file"; return 1
}

QT_QPA_PLATFORM=offscreen ip netns exec "$h" "$peer" host "Aula 31" >"$work/host" 2>&1 &
pids+=($!)
wait_line "$work/host" "listening" 20 || exit 1

case $mode in
discovery)
    ip netns exec "$p" "$peer" find 20 >"$work/find" 2>&1
    status=$?
    cat "$work/find"
    [ $status = 0 ] && grep -q "found Aula 31 10.31.0.1 " "$work/find"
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

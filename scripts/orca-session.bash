# Sourced by scripts/orca-transcript and scripts/orca-soak: a screen reader session of their
# own (speech-dispatcher into ALSA's null device, an accessibility bus, Orca) on the private
# session bus and X display the caller runs in, and the keys typed into the game.
#
# Orca's launcher refuses to start while another Orca of the same user runs, and with
# --replace it kills every other one: a blind developer running these scripts would lose their
# own screen reader. So Orca runs in a process namespace of its own (unshare, as root, or as a
# user where user namespaces are allowed), where it sees no other Orca and can end none; it
# ends with the namespace, which only our own process holds.

orca_session_packages=(dbus at-spi2-core xvfb xauth xdotool orca speech-dispatcher speech-dispatcher-espeak-ng util-linux)

orca_session_install() {
    local missing=() p
    for p in "${orca_session_packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -gt 0 ] || return 0
    local sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The session's own folders, speech and accessibility bus; $work must exist.
orca_session_start() {
    export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/home/.config
    export XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
    mkdir -p "$HOME" "$XDG_CONFIG_HOME"
    mkdir -m 700 "$XDG_RUNTIME_DIR"
    # espeak-ng into ALSA's null device. With the default output (PulseAudio, absent here) it
    # waits for a sound server and Orca hangs with it.
    cp -r /etc/speech-dispatcher "$XDG_CONFIG_HOME/speech-dispatcher"
    cat >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
DefaultModule espeak-ng
EOF
    # With $1, every text goes to that file instead, a line each ("LANGUAGE|text") as the
    # synthesizer gets it: Orca's own debug log is written through a buffer, so a silence
    # seen there may only be words not yet written.
    if [ -n "${1:-}" ]; then
        local said=$1
        cat >"$XDG_CONFIG_HOME/speech-dispatcher/modules/said-to-file.conf" <<CONF
GenericExecuteSynth "printf '%s|%s\\\\n' \\'\$LANGUAGE\\' \\'\$DATA\\' >>$said"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "es" "es" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "es" "MALE1" "es"
CONF
        printf '%s\n' 'AddModule "said-to-file" "sd_generic" "said-to-file.conf"' 'DefaultModule said-to-file' \
            >>"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"
    fi
    speech-dispatcher --spawn --config-dir "$XDG_CONFIG_HOME/speech-dispatcher" >/dev/null 2>&1 || true
    # Ours by its pid file in our own runtime folder, never the newest of the user's.
    speechd_pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    /usr/libexec/at-spi-bus-launcher --launch-immediately >/dev/null 2>&1 &
    sleep 1
    # The accessibility bus says a screen reader is on, as the desktop does when Orca starts.
    busctl --user set-property org.a11y.Bus /org/a11y/bus org.a11y.Status ScreenReaderEnabled b true 2>/dev/null \
        || gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
            --method org.freedesktop.DBus.Properties.Set org.a11y.Status ScreenReaderEnabled '<true>' >/dev/null 2>&1 || true
}

orca_session_stop() {
    orca_stop
    [ -z "${speechd_pid:-}" ] || kill "$speechd_pid" 2>/dev/null || true
    local pid
    for pid in $(jobs -p); do kill "$pid" 2>/dev/null || true; done
}

# Orca with its debug log at $1, in its own process namespace; orca_pid is the namespace's
# holder, whose end ends Orca. QX_NICE=N runs Orca and the game at that niceness (a busy
# machine answering them late); speech-dispatcher keeps its own.
orca_start() {
    local log=$1
    PYTHONFAULTHANDLER=1 ${QX_NICE:+nice -n "$QX_NICE"} unshare --pid --fork --mount-proc --kill-child orca --debug-file="$log" >"$log.out" 2>&1 &
    orca_pid=$!
    local _
    for _ in $(seq 100); do grep -q 'SPEECH OUTPUT' "$log" 2>/dev/null && break; sleep 0.2; done
    sleep 2
}

orca_stop() {
    [ -n "${orca_pid:-}" ] || return 0
    kill "$orca_pid" 2>/dev/null || true
    local _
    for _ in $(seq 20); do kill -0 "$orca_pid" 2>/dev/null || break; sleep 0.2; done
    kill -9 "$orca_pid" 2>/dev/null || true
    wait "$orca_pid" 2>/dev/null || true
    orca_pid=
}

# The game on folder $1 (more arguments go to it), its log at $2; game is its pid. Xvfb has no
# window manager: the newest window of the game gets the focus, as a desktop gives it to a
# window that opens.
game_start() {
    local folder=$1 log=$2
    shift 2
    QT_QPA_PLATFORM=xcb ${QX_NICE:+nice -n "$QX_NICE"} "$build/quorvix" --folder "$folder" "$@" >"$log" 2>&1 &
    game=$!
    (
        last=
        while kill -0 "$game" 2>/dev/null; do
            # The inventor's preview never takes the focus from the inventor.
            wid=$(for w in $(xdotool search --onlyvisible --pid "$game" 2>/dev/null | sort -n); do
                xdotool getwindowname "$w" 2>/dev/null | grep -q 'Vista previa\|Preview' || echo "$w"
            done | tail -1 || true)
            if [ -n "$wid" ] && [ "$wid" != "$last" ]; then
                xdotool windowfocus "$wid" 2>/dev/null || true
                last=$wid
            fi
            sleep 0.3
        done
    ) &
    sleep 6
}

game_stop() {
    kill "$game" 2>/dev/null || true
    wait "$game" 2>/dev/null || true
}

key() {  # one key typed into the focused window, then time for Orca to speak
    xdotool key --clearmodifiers "$1"
    sleep "${2:-1.2}"
}

# A player's folder with one topic of one phrase in language $1 at $2.
player_folder() {
    local lang=$1 folder=$2
    if [ "$lang" = en ]; then
        mkdir -p "$folder/Topics"
        touch "$folder/English.txt"
        printf 'ANIMALS\r\nTHE BLACK CAT\r\nTHE BLACK CAT\r\n' >"$folder/Topics/ANIMALS.txt"
        win="theblack" lose="xzqwjv"
    else
        mkdir -p "$folder/Temas"
        printf 'ANIMALES [espa\xf1ol]\r\nEL GATO NEGRO\r\nEL GATO NEGRO\r\n' >"$folder/Temas/ANIMALES.txt"
        win="elgatonr" lose="xzqwjv"
    fi
}

# How many utterances Orca's log at $1 holds.
spoken_count() {
    grep -c 'SPEECH OUTPUT' "$1" 2>/dev/null || echo 0
}

# A private desktop session for the scripts that run the real program: the end-to-end tests, the
# screenshots and the sound benchmark source this file. Sourcing it makes a work directory,
# $work_dir, with the session's XDG_RUNTIME_DIR inside it; when the script exits, everything started
# here is stopped and the directory removed.
#
#   fail MESSAGE                 says what went wrong and ends the script with status 1
#   start_display [SIZE]         a private Xvfb (SIZE as 1024x768x24); exports DISPLAY
#   start_window_manager         openbox on it, once it really manages windows
#   start_session_bus            a session bus of the script's own; exports DBUS_SESSION_BUS_ADDRESS
#   start_accessibility_bus      the accessibility bus on it, as a desktop starts for a screen reader
#   start_sound_server           PulseAudio or PipeWire with a null sink; record_start/record_stop record it
#   start_program [NAME=VALUE ...] PROGRAM [ARG ...]
#   start_faked_program [--wall-clock-only] [NAME=VALUE ...] PROGRAM [ARG ...]
#                                the program on a clock that clock_at moves
#   click/point_at/spot/colour   a control found by its accessible name
#   past_alarm_guard             waits until the alarm dialog's buttons take input
#   start_row K MINUTES          row K set to MINUTES and started, as a user clicks it
#   start_notification_service CAPABILITY...
#                                a mock notification service (python3-dbusmock) on the session bus
#
# A script may define on_failure (called by fail, to print what helps to see why) and on_exit (called
# first when the script exits). With keep_going=1, fail counts the failure and the script goes on;
# it then ends with status 1. What cannot be started ends the script all the same.
session_tools=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
work_dir=$(mktemp -d)
chmod 700 "$work_dir"
export XDG_RUNTIME_DIR=$work_dir/run
mkdir -m 700 "$XDG_RUNTIME_DIR"
started_pids=()
screen_grabber=()   # the command that saves a picture of the session's screen to a file
failures=0
keep_going=${keep_going:-0}

end_session() {
    local status=$?
    if declare -F on_exit >/dev/null; then on_exit; fi
    stop_sound_server
    local i
    for ((i = ${#started_pids[@]} - 1; i >= 0; i--)); do
        kill "${started_pids[$i]}" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work_dir"
    if [ "$status" -eq 0 ] && [ "$failures" -gt 0 ]; then status=1; fi
    exit "$status"
}
trap end_session EXIT

# fail MESSAGE: prints it with what on_failure adds, leaves a picture of the screen (in $VARNOCK_SHOTS,
# or /tmp) and ends the script with status 1, or, with keep_going=1, lets it go on to end so.
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
    if declare -F on_failure >/dev/null; then on_failure; fi
    local picture
    picture=${VARNOCK_SHOTS:-/tmp}/varnock-$(basename "$0" .sh)-failed.png
    if [ ${#screen_grabber[@]} -gt 0 ] && "${screen_grabber[@]}" "$picture" 2>/dev/null; then
        echo "the screen at that moment: $picture"
    fi
    if [ "$keep_going" != 1 ]; then exit 1; fi
    return 0
}

# until_true SECONDS COMMAND...: whether COMMAND comes true within SECONDS, tried every tenth of one
until_true() {
    local tries=$(($1 * 10))
    shift
    for _ in $(seq "$tries"); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# start_display [SIZE]: a private Xvfb, SIZE (WIDTHxHEIGHTxDEPTH) or 1024x768x24, as DISPLAY. Another
# start replaces the display for what follows; the first goes on until the end.
start_display() {
    local file=$work_dir/display-$RANDOM fd
    exec {fd}>"$file"
    Xvfb -displayfd "$fd" -screen 0 "${1:-1024x768x24}" -nolisten tcp -noreset >>"$work_dir/xvfb.log" 2>&1 &
    started_pids+=("$!")
    exec {fd}>&-
    for _ in $(seq 200); do
        [ -s "$file" ] && break
        sleep 0.05
    done
    [ -s "$file" ] || keep_going=0 fail "Xvfb did not start: $(tail -3 "$work_dir/xvfb.log")"
    export DISPLAY=":$(head -1 "$file")"
    screen_grabber=(/usr/bin/import -window root)
}

# start_window_manager: openbox on DISPLAY, once it takes new windows in (it announces itself before).
start_window_manager() {
    openbox --sm-disable >>"$work_dir/openbox.log" 2>&1 &
    started_pids+=("$!")
    /usr/bin/python3 "$session_tools/session.py" window-manager-ready || keep_going=0 fail "openbox did not start"
}

# start_session_bus: a session bus of the script's own, so that programs on it never meet another
# test's or the developer's (the program claims its name on it), and on which no service installed
# on the machine starts by itself (session-bus.conf). Once per script.
start_session_bus() {
    [ -z "${session_bus_started:-}" ] || return 0
    dbus-daemon --config-file="$session_tools/session-bus.conf" --fork --address="unix:path=$work_dir/session-bus" --print-pid \
        >"$work_dir/session-bus.pid" || keep_going=0 fail "the session bus did not start"
    started_pids+=("$(cat "$work_dir/session-bus.pid")")
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/session-bus
    session_bus_started=1
}

# start_accessibility_bus: the accessibility bus on the session bus (started first if need be);
# start_program then starts programs that show themselves on it.
start_accessibility_bus() {
    start_session_bus
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
    started_pids+=("$!")
    for _ in $(seq 200); do
        if dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; then
            accessibility_bus_started=1
            return 0
        fi
        sleep 0.05
    done
    keep_going=0 fail "the accessibility bus did not start"
}

# start_program [NAME=VALUE ...] PROGRAM [ARG ...]: PROGRAM in the background with that environment
# (and seen on the accessibility bus when there is one), its output added to $work_dir/varnock.log;
# sets program_pid.
start_program() {
    local accessible=()
    [ -z "${accessibility_bus_started:-}" ] || accessible=(QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
    env "${accessible[@]}" "$@" >>"$work_dir/varnock.log" 2>&1 &
    program_pid=$!
    started_pids+=("$program_pid")
}

# start_faked_program [--wall-clock-only] [NAME=VALUE ...] PROGRAM [ARG ...]: start_program on a clock
# of its own (libfaketime), which clock_at sets; write the first moment before the start. The rows
# count the time elapsed since boot, which moves with the faked clock (the preloaded library
# $FAKED_ELAPSED, which CTest names; by default the one in build/), so that a jump lets time pass for
# them. With --wall-clock-only only the wall clock moves, as when a user sets the clock. The monotonic
# clock, and with it every timer of the program, stays real.
start_faked_program() {
    local library elapsed
    library=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | head -1)
    [ -n "$library" ] || keep_going=0 fail "libfaketime is not installed"
    if [ "${1:-}" = --wall-clock-only ]; then
        shift
    else
        elapsed=${FAKED_ELAPSED:-$session_tools/../../build/tests/libfaked-elapsed.so}
        [ -f "$elapsed" ] || keep_going=0 fail "the faked elapsed time ($elapsed) is not built"
        library=$elapsed:$library
    fi
    start_program LD_PRELOAD="$library" FAKETIME_TIMESTAMP_FILE="$work_dir/now" FAKETIME_NO_CACHE=1 \
        DONT_FAKE_MONOTONIC=1 "$@"
}

# clock_at MOMENT: the faked clock shows MOMENT ("2026-12-22 12:00:00") at its next reading and runs
# on from there; clock_offset SECONDS: it runs SECONDS (+N or -N) off the real time
clock_at() { echo "@$1" >"$work_dir/now"; }
clock_offset() { echo "$1" >"$work_dir/now"; }

# wait_for_window TITLE: prints the id of the visible window whose title is TITLE
wait_for_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# pixel WINDOW X Y: the colour at X, Y in WINDOW, as srgb(r,g,b)
pixel() {
    /usr/bin/import -window "$1" "$work_dir/shot.png" &&
        /usr/bin/convert "$work_dir/shot.png" -format "%[pixel:p{$2,$3}]" info:
}

# spot [--enabled] [--in TITLE] [--at WHERE] NAME: finds the showing (and enabled) control of that
# accessible name, in the window of that title if given, and sets spot_window (its X window), spot_x, spot_y (a point of it in that
# window's pixels: WHERE is centre, upper, lower or left+N, as tools/session/session.py says) and
# spot_title. Fails when it is not there within ten seconds.
spot() {
    local found
    found=$(/usr/bin/python3 "$session_tools/session.py" spot "$@" 2>&1) || fail "no control to find: $found"
    IFS=$'\t' read -r spot_window spot_x spot_y spot_title <<<"$found"
}

# point_at [--in TITLE] [--at WHERE] NAME: the pointer on that control, once it is enabled
point_at() {
    spot --enabled "$@"
    xdotool mousemove --window "$spot_window" "$spot_x" "$spot_y"
}

# past_alarm_guard: waits until a click or key on the alarm dialog that has just opened or been
# rewritten counts (its buttons take none for a moment)
past_alarm_guard() { /usr/bin/python3 "$session_tools/session.py" past-alarm-guard; }

# click [--times N] [--in TITLE] [--at WHERE] NAME: the left button clicked on that control, N times
click() {
    local times=1
    if [ "$1" = --times ]; then
        times=$2
        shift 2
    fi
    point_at "$@"
    xdotool click --repeat "$times" --delay 40 1
}

# start_row K MINUTES: row K (1 to 10) into setting mode, MINUTES clicks on its spin control's upper
# arrow, and its button: the row runs.
start_row() {
    click "Event $1 remaining time"
    click --times "$2" --at upper "Event $1 duration"
    click "Event $1 start"
}

# start_notification_service CAPABILITY...: a mock org.freedesktop.Notifications on the session bus,
# with those capabilities ("body", "body-markup", "actions"), its log in $work_dir/mock.log.
start_notification_service() {
    /usr/bin/python3 -m dbusmock --template notification_daemon -p "{\"capabilities\": \"$*\"}" \
        >"$work_dir/mock.log" 2>&1 &
    started_pids+=("$!")
    timeout 10 gdbus wait --session org.freedesktop.Notifications ||
        keep_going=0 fail "the mock notification service did not start"
}

# colour [--in TITLE] [--at WHERE] NAME: the colour of that control on the screen, at WHERE
colour() {
    spot "$@"
    pixel "$spot_window" "$spot_x" "$spot_y"
}

# start_sound_server: a private sound server whose one sink is a null sink, test_null, with no fallback,
# which every client started afterwards plays to; stop_sound_server stops it. The server is
# $VARNOCK_SOUND_SERVER: "pulseaudio", or "pipewire" (PipeWire's daemon serving the pulse protocol,
# with WirePlumber); by default PulseAudio where it is installed, PipeWire elsewhere. Both work as root.
start_sound_server() {
    export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
    sound_server=${VARNOCK_SOUND_SERVER:-$(command -v pulseaudio >/dev/null && echo pulseaudio || echo pipewire)}
    case $sound_server in
        pulseaudio) start_pulseaudio ;;
        pipewire) start_pipewire ;;
        *) keep_going=0 fail "no such sound server: $sound_server (pulseaudio or pipewire)" ;;
    esac
    local ready=0
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && { ready=1; break; }
        sleep 0.1
    done
    [ "$ready" = 1 ] && add_null_sink || keep_going=0 fail "the test sound server ($sound_server) did not start: $(cat "$work_dir/$sound_server.log")"
}

# add_null_sink: the null sink test_null, the default sink, its monitor the default source
add_null_sink() {
    pactl load-module module-null-sink sink_name=test_null rate=48000 channels=2 >"$work_dir/null-sink.module" &&
        pactl set-default-sink test_null && pactl set-default-source test_null.monitor || return 1
    # WirePlumber takes a new default a moment later.
    until_true 5 sh -c 'pactl info | grep -q "^Default Sink: test_null$"'
}

start_pulseaudio() {
    echo 'load-module module-native-protocol-unix auth-anonymous=1' >"$work_dir/test.pa"
    pulseaudio -D -n -F "$work_dir/test.pa" --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --log-target=file:"$work_dir/pulseaudio.log" </dev/null >/dev/null 2>&1
    # the pid file comes as the server starts
    until_true 5 test -s "$XDG_RUNTIME_DIR/pulse/pid" && cp "$XDG_RUNTIME_DIR/pulse/pid" "$work_dir/sound-server.pid"
}

# PipeWire on its own configuration: no device but the null sink, the pulse protocol on the socket
# that PULSE_SERVER names; WirePlumber links the streams, with its device monitors off so that it
# never opens the machine's sound cards, on a bus of its own.
start_pipewire() {
    local home=$work_dir/pipewire
    mkdir -p "$home/config/wireplumber/main.lua.d" "$home/config/wireplumber/bluetooth.lua.d" "$home/state"
    cat >"$home/pipewire.conf" <<'CONF'
context.properties = { core.daemon = true core.name = pipewire-0 link.max-buffers = 16 }
context.spa-libs = { audio.convert.* = audioconvert/libspa-audioconvert support.* = support/libspa-support }
context.modules = [
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
    { name = libpipewire-module-access }
    { name = libpipewire-module-protocol-pulse args = { server.address = [ "unix:native" ] } }
]
context.objects = [
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Dummy-Driver node.group = pipewire.dummy
               priority.driver = 20000 } }
]
CONF
    printf '%s_monitor.enabled = false\n' alsa v4l2 libcamera >"$home/config/wireplumber/main.lua.d/51-no-devices.lua"
    echo 'bluez_monitor.enabled = false' >"$home/config/wireplumber/bluetooth.lua.d/51-no-devices.lua"
    local env=(env XDG_CONFIG_HOME="$home/config" XDG_STATE_HOME="$home/state"
               DBUS_SESSION_BUS_ADDRESS="unix:path=$home/bus")
    dbus-daemon --config-file="$session_tools/session-bus.conf" --fork --address="unix:path=$home/bus" \
        --print-pid >"$home/bus.pid" || keep_going=0 fail "the sound server's bus did not start"
    started_pids+=("$(cat "$home/bus.pid")")
    "${env[@]}" pipewire -c "$home/pipewire.conf" >>"$work_dir/pipewire.log" 2>&1 &
    echo "$!" >"$work_dir/sound-server.pid"
    until_true 5 test -S "$XDG_RUNTIME_DIR/pipewire-0"
    "${env[@]}" wireplumber >>"$work_dir/pipewire.log" 2>&1 &
    echo "$!" >"$work_dir/session-manager.pid"
}

# sound_server_pid: the running sound server's process id, or nothing
sound_server_pid() { cat "$work_dir/sound-server.pid" 2>/dev/null; }

# forget_sound_server: the server was ended (kill -9): its session manager goes too
forget_sound_server() {
    rm -f "$work_dir/sound-server.pid" "$XDG_RUNTIME_DIR/pulse/pid"
    stop_process "$(cat "$work_dir/session-manager.pid" 2>/dev/null)"
    rm -f "$work_dir/session-manager.pid"
}

# stop_process PID: ends it, at once if it will not in five seconds
stop_process() {
    [ -n "$1" ] || return 0
    kill -CONT "$1" 2>/dev/null || true   # a stopped process would not end
    kill "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        kill -0 "$1" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -9 "$1" 2>/dev/null || true
}

stop_sound_server() {
    stop_process "$(sound_server_pid)"
    forget_sound_server
    return 0
}

# short_sound: a fifth of a second of tone, $work_dir/short/alarm.wav, for a player given that folder
short_sound() {
    mkdir -p "$work_dir/short"
    sox -n -r 44100 -b 16 -c 1 "$work_dir/short/alarm.wav" synth 0.2 sine 880 gain -6
}

# record_start NAME [SINK] / record_stop: what reaches the sink (test_null unless told), into
# $work_dir/NAME.raw and NAME.wav;
# record_began is the real time at which the recording's time 0 is, near enough. record_start fails
# when the recorder does not start (and returns 1 with keep_going=1).
record_start() {
    record_name=$1
    parec --latency-msec=20 --rate=48000 --channels=2 --format=s16le -d "${2:-test_null}.monitor" \
        >"$work_dir/$record_name.raw" 2>/dev/null &
    record_pid=$!
    # An idle null sink can take a while to honour a new recorder; what plays before that is lost.
    for _ in $(seq 100); do
        if [ "$(stat -c %s "$work_dir/$record_name.raw")" -ge 3840 ]; then
            # 20 ms of it are in
            record_began=$(awk -v now="$(date +%s.%N)" 'BEGIN { printf "%.3f", now - 0.02 }')
            return 0
        fi
        sleep 0.05
    done
    fail "the recorder never started"
    return 1
}

record_stop() {
    kill -INT "$record_pid" 2>/dev/null
    wait "$record_pid" 2>/dev/null
    sox -t raw -r 48000 -c 2 -e signed -b 16 "$work_dir/$record_name.raw" "$work_dir/$record_name.wav"
}

# heard_seconds NAME: how long the recording is from its first to its last sound
heard_seconds() {
    sox "$work_dir/$1.wav" "$work_dir/$1-trimmed.wav" silence 1 0.001 0.5% reverse silence 1 0.001 0.5% reverse
    soxi -D "$work_dir/$1-trimmed.wav" 2>/dev/null || echo 0
}

# peak NAME: the recording's largest amplitude, 0 to 1
peak() {
    sox "$work_dir/$1.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'
}

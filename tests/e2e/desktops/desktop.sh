# Sourced by the desktop scripts: starts one of the desktops people run, headless, as the
# unprivileged user varnock-e2e (made if missing, by ../test_user.sh) with a home, runtime dir and buses of its own, and
# stops everything it started when the script exits.
#   start_desktop NAME       gnome-wayland | gnome-x11 | kwin-x11 | kwin-wayland | xfwm4 | openbox |
#                            plasma-x11 (kwin_x11 with plasmashell's panel and notifications)
#   launch_program PROGRAM   the program on that desktop (as_desktop runs any command there,
#                            spawn starts one in the background); set_clock moves its wall clock
#   windows                  one line a window, bottom of the stack first:
#                            title, minimized, focused, attention, x, y, width, height (tab-separated)
#   window NAME, field NAME COLUMN, has_window NAME, wait_window NAME [SECONDS]
#   controls WINDOW NAME..., centre WINDOW NAME   where a window's named controls are on the screen
#                            (over the accessibility bus)
#   click X Y, key KEY       a left click at screen position X, Y; a key or a chord (Alt+F4)
#   screenshot FILE, pixel X Y   the whole screen as a PNG; one colour of it
#   past_alarm_guard         waits until the alarm dialog just mapped or rewritten takes input
set -u
desktops_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
desktop_user=varnock-e2e
started_groups=()
work_dir=$(mktemp -d)
marker=VARNOCK_DESKTOP_RUN=$work_dir

# Everything is started in a process group of its own, so that what it starts in turn (the buses'
# activated services, Xwayland) goes with it; a process that left its group still carries the
# marker in its environment and is found by it.
stop_all() {
    local group pid pids
    [ -n "${kwin_input_fd:-}" ] && exec {kwin_input_fd}>&-
    for group in "${started_groups[@]}"; do
        kill -TERM -- "-$group" 2>/dev/null
    done
    for _ in $(seq 30); do
        pids=$(marked_pids)
        [ -z "$pids" ] && break
        sleep 0.1
    done
    for pid in $(marked_pids); do
        kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
}
marked_pids() {
    grep -lsz -- "^$marker\$" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3
}
cleanup() {
    stop_all
    rm -rf "$work_dir"
}
trap cleanup EXIT

fail() {
    echo "$*"
    echo "--- windows:"
    windows 2>/dev/null | sed 's/^/    /'
    echo
    [ -n "${failed_shot:-}" ] && screenshot "$failed_shot" 2>/dev/null
    exit 1
}

if [ "$(id -u)" -eq 0 ]; then
    bash "$desktops_dir/../test_user.sh" add || fail "cannot make the user $desktop_user"
    as_user=(runuser -u "$desktop_user" --)
    chown "$desktop_user:" "$work_dir"
else
    as_user=()
fi
chmod 700 "$work_dir"
run_dir=$work_dir/run
home=$work_dir/home
"${as_user[@]}" mkdir -m 700 "$run_dir" "$home" "$work_dir/shots"
desktop_env=(
    "$marker" HOME="$home" XDG_RUNTIME_DIR="$run_dir" XDG_CONFIG_HOME="$home/.config"
    XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state"
    DBUS_SESSION_BUS_ADDRESS="unix:path=$run_dir/bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$run_dir/system-bus"
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8
)

# as_desktop [NAME=VALUE ...] COMMAND...: runs COMMAND as the desktop's user in its environment
as_desktop() {
    "${as_user[@]}" env -i "${desktop_env[@]}" "$@"
}
# spawn LOG [NAME=VALUE ...] COMMAND...: as_desktop in the background, in a group of its own
spawn() {
    local log=$1
    shift
    setsid "${as_user[@]}" env -i "${desktop_env[@]}" "$@" >"$work_dir/$log" 2>&1 </dev/null &
    started_groups+=($!)
    spawned_pid=$!
}
# until_true SECONDS COMMAND...: polls COMMAND every tenth of a second for at most SECONDS
until_true() {
    local end=$((SECONDS + $1))
    shift
    while ! "$@"; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
# until_prints SECONDS TEXT COMMAND...: until COMMAND prints TEXT, run afresh each time; status 1 when
# the time is up
until_prints() {
    local end=$((SECONDS + $1)) text=$2
    shift 2
    while [ "$("$@")" != "$text" ]; do
        [ "$SECONDS" -ge "$end" ] && return 1
        sleep 0.1
    done
}
bus_has() { as_desktop gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner "$1" 2>/dev/null | grep -q true; }

# start_session_bus [NOTIFICATION-SERVICE]: the desktop's session bus, which starts the installed
# services when first asked for, as a desktop's does; of the notification servers installed only
# the one named (a .service file's name), where the desktop has none of its own, so that which
# server shows the alarm never depends on what else the machine has installed.
start_session_bus() {
    local services=$work_dir/session-services file
    mkdir -p "$services"
    for file in /usr/share/dbus-1/services/*.service; do
        grep -qx 'Name=org.freedesktop.Notifications' "$file" && [ "$(basename "$file")" != "${1:-}" ] && continue
        ln -s "$file" "$services/"
    done
    sed "s|<standard_session_servicedirs */>|<servicedir>$services</servicedir>|; s|<includedir>session.d</includedir>||" \
        /usr/share/dbus-1/session.conf >"$work_dir/session-bus.conf"
    spawn session-bus.log dbus-daemon --config-file="$work_dir/session-bus.conf" --nofork --address="unix:path=$run_dir/bus"
    until_true 10 test -S "$run_dir/bus" || fail "the session bus did not start"
    until_true 10 bus_has org.freedesktop.DBus || fail "the session bus does not answer"
}
# start_x: a private Xvfb; sets and exports display (":N") into the desktop's environment
start_x() {
    local size=${1:-1280x800x24}
    "${as_user[@]}" touch "$work_dir/display"
    spawn xvfb.log sh -c "exec Xvfb -displayfd 3 -screen 0 $size -nolisten tcp -noreset 3>$work_dir/display"
    until_true 10 test -s "$work_dir/display" || fail "Xvfb did not start: $(cat "$work_dir/xvfb.log")"
    display=":$(head -1 "$work_dir/display")"
    desktop_env+=(DISPLAY="$display")
}

. "$desktops_dir/gnome.sh"
. "$desktops_dir/kwin.sh"
. "$desktops_dir/x11.sh"

start_desktop() {
    desktop=$1
    case $desktop in
    *-wayland) program_platform=${program_platform:-wayland} ;;
    *) program_platform=${program_platform:-xcb} ;;
    esac
    case $desktop in
    gnome-wayland) start_gnome wayland ;;
    gnome-x11) start_gnome x11 ;;
    kwin-x11) start_kwin_x11 ;;
    plasma-x11) start_kwin_x11 org.kde.plasma.Notifications.service && start_plasmashell ;;
    kwin-wayland) start_kwin_wayland ;;
    xfwm4) start_xfwm4 ;;
    openbox) start_openbox ;;
    *) fail "no desktop named $desktop" ;;
    esac
}

# window NAME: the line of windows for the window titled NAME (the topmost, if there are more)
window() { windows | awk -F'\t' -v name="$1" '$1 == name' | tail -1; }
has_window() { [ -n "$(window "$1")" ]; }
# wait_window NAME [SECONDS]: waits until a window titled NAME is there
wait_window() { until_true "${2:-20}" has_window "$1"; }
# field NAME COLUMN: one column of the window's line (2 minimized, 3 focused, 4 attention, 5-8 frame)
field() { window "$1" | cut -f"$2"; }

# launch_program PROGRAM [NAME=VALUE ...]: starts the program on the desktop, on the platform
# $program_platform (wayland on a Wayland desktop, xcb on X11; set xcb on Wayland for Xwayland),
# with its accessibility on and, when $work_dir/now exists, on the wall clock written there
# (libfaketime, with the elapsed time moving with it as start_faked_program in tools/session/session.sh
# has it); with launch_as_desktop=1 on GNOME, as the Shell launches it
# from its overview. Sets program_pid when it starts it itself.
launch_program() {
    local program=$1
    shift
    local environment=(QT_QPA_PLATFORM="$program_platform" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$@")
    if [ -e "$work_dir/now" ]; then
        local faketime_lib
        faketime_lib=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | head -1)
        [ -n "$faketime_lib" ] || fail "libfaketime is not installed"
        local elapsed=${FAKED_ELAPSED:-$desktops_dir/../../../build/tests/libfaked-elapsed.so}
        [ -f "$elapsed" ] || fail "the faked elapsed time ($elapsed) is not built"
        chmod 644 "$work_dir/now"
        environment+=(LD_PRELOAD="$elapsed:$faketime_lib" FAKETIME_TIMESTAMP_FILE="$work_dir/now"
            FAKETIME_NO_CACHE=1 DONT_FAKE_MONOTONIC=1)
    fi
    if [ "${launch_as_desktop:-0}" = 1 ] && [ "${desktop%-*}" = gnome ]; then
        shell_launch "$program" "${environment[@]}"
    else
        spawn varnock.log "${environment[@]}" "$program"
        program_pid=$spawned_pid
    fi
}
# set_clock TIME: the program's wall clock (when launched after it) jumps to 2026-12-22 TIME
set_clock() { echo "@2026-12-22 $1" >"$work_dir/now"; }

# controls WINDOW NAME...: the screen rectangle (x y width height) of each control of the window
# WINDOW with an accessible name, one line a control: NAME x y width height (tab-separated)
controls() {
    local title=$1 frame content
    shift
    if [ "$program_platform" = xcb ]; then
        as_desktop /usr/bin/python3 "$desktops_dir/cells.py" --screen "$title" "$@" | grep -v '^window	'
        return
    fi
    # On Wayland the content's place on the screen is known only to the compositor: it is the
    # window's frame less the decoration, taken as even on the left, the right and the bottom.
    content=$(as_desktop /usr/bin/python3 "$desktops_dir/cells.py" "$title" "$@") || return 1
    frame=$(window "$title")
    [ -n "$frame" ] || return 1
    awk -F'\t' -v frame="$frame" 'BEGIN { split(frame, f, "\t") }
        $1 == "window" { side = (f[7] - $4) / 2; x0 = f[5] + side; y0 = f[6] + f[8] - $5 - side; next }
        { rows[NR] = $0 }
        END { for (i in rows) { split(rows[i], c, "\t"); printf "%s\t%d\t%d\t%d\t%d\n", c[1], x0 + c[2], y0 + c[3], c[4], c[5] } }' \
        <<<"$content"
}
# centre WINDOW NAME: the screen position of the centre of that control, as "X Y"
centre() {
    controls "$1" "$2" | awk -F'\t' -v name="$2" '$1 == name { print int($2 + $4 / 2), int($3 + $5 / 2) }'
}
past_alarm_guard() { /usr/bin/python3 "$desktops_dir/../../../tools/session/session.py" past-alarm-guard; }
# pixel X Y: the colour on the screen at X, Y as srgb(r,g,b)
pixel() {
    screenshot "$work_dir/pixel.png" && /usr/bin/convert "$work_dir/pixel.png" -alpha off -format "%[pixel:p{$1,$2}]" info:
}

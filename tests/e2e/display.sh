# Sourced by the end-to-end scripts: start_display starts a private Xvfb (and, with "wm", openbox)
# and exports DISPLAY; everything started here is stopped when the script exits.
started_pids=()
work_dir=$(mktemp -d)
cleanup() {
    for pid in "${started_pids[@]}"; do
        kill "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work_dir"
}
trap cleanup EXIT

start_display() {
    exec {display_fd}>"$work_dir/display"
    Xvfb -displayfd "$display_fd" -screen 0 "${screen_size:-1024x768x24}" -nolisten tcp -noreset >"$work_dir/xvfb.log" 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do
        [ -s "$work_dir/display" ] && break
        sleep 0.05
    done
    export DISPLAY=":$(head -1 "$work_dir/display")"
    export XDG_RUNTIME_DIR="$work_dir"
    # A session bus of the test's own: the program claims its name on it, so tests that run side by
    # side, and a Varnock that the developer is running, never meet.
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" --fork --address="unix:path=$work_dir/session-bus" --print-pid >"$work_dir/session-bus.pid"
    started_pids+=($(cat "$work_dir/session-bus.pid"))
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/session-bus
    if [ "${1:-}" = wm ]; then
        openbox --sm-disable >"$work_dir/openbox.log" 2>&1 &
        started_pids+=($!)
        /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/wm_ready.py" || exit 1
    fi
}

# wait_for_window NAME: prints the id of the visible window whose title is NAME
wait_for_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1
}

# pixel WINDOW X Y: the colour at window-relative X, Y, as srgb(r,g,b)
pixel() {
    /usr/bin/import -window "$1" "$work_dir/shot.png" &&
        /usr/bin/convert "$work_dir/shot.png" -format "%[pixel:p{$2,$3}]" info:
}

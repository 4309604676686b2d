#!/usr/bin/env bash
# tools/screenshots.sh [PROGRAM] [DIRECTORY]: screenshots of the real program under Xvfb and openbox,
# to look at by eye. One row goes through every situation (free, setting, ready, running, last minute,
# expired, acknowledged, cleared, and once more to a cancelled alarm), with the alarm dialog in each of
# its phases and the description dialog, first in the light palette and then in a dark one. The dark
# one comes from a KDE colour scheme that Qt reads by itself. libfaketime moves the clock.
set -euo pipefail
program=$(realpath "${1:-build/app/varnock}")
out=$(mkdir -p "${2:-shots}" && realpath "${2:-shots}")
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; wait 2>/dev/null; rm -rf "$work"' EXIT

exec {fd}>"$work/display"
Xvfb -displayfd "$fd" -screen 0 1024x768x24 -nolisten tcp -noreset >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(head -1 "$work/display")" XDG_RUNTIME_DIR=$work
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
sleep 1   # openbox may not manage a window mapped in its first moments

mkdir -p "$work/dark"
cat >"$work/dark/kdeglobals" <<'EOF'
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
[Colors:Window]
BackgroundNormal=42,46,50
ForegroundNormal=239,240,241
[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=239,240,241
[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=255,255,255
[Colors:Tooltip]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241
EOF

. "$(dirname "$0")/../tests/e2e/faketime.sh"   # faketime_lib
window() { timeout 10 xdotool search --sync --onlyvisible --name "^$1\$" | head -1; }
# The alarm dialog starts on the button face and flashes 400 ms later: look for it more often than --sync.
new_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.03
    done
}
at() { xdotool mousemove --window "$main" "$1" "$2" click 1; sleep 0.25; }
shot() { sleep "${3:-0.3}"; /usr/bin/import -window "$1" "$out/$palette-$2.png"; echo "$out/$palette-$2.png"; }
clock() { echo "@2026-12-22 $1" >"$work/now"; }

for palette in light dark; do
    clock 11:59:50
    env_theme=()
    [ "$palette" = dark ] && env_theme=(XDG_CONFIG_HOME="$work/dark" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
    env "${env_theme[@]}" LD_PRELOAD="$faketime_lib" FAKETIME_TIMESTAMP_FILE="$work/now" FAKETIME_NO_CACHE=1 \
        DONT_FAKE_MONOTONIC=1 "$program" >"$work/varnock-$palette.log" 2>&1 &
    pid=$!
    main=$(window Varnock)
    xdotool windowmove "$main" 0 0   # out from under where the dialogs open
    sleep 0.3

    # Row 1, whose cells are at y 48: description x 64, remaining 152, finish 216, spin 256, button 272, Clear 296.
    shot "$main" 01-free
    at 152 48
    shot "$main" 02-setting
    at 256 44
    at 256 44
    shot "$main" 03-ready
    at 272 48
    shot "$main" 04-running 1.2
    clock 12:01:20
    shot "$main" 05-last-minute 1.1
    shot "$main" 05-last-minute-other-phase 0.5
    clock 12:02:00
    alarm=$(new_window 'Event # 1')
    shot "$alarm" 07-alarm-dialog-first 0.05
    shot "$alarm" 07-alarm-dialog-phase-a 0.4
    shot "$alarm" 07-alarm-dialog-phase-b 0.3
    shot "$main" 06-expired 0.2
    shot "$main" 06-expired-other-phase 0.5
    /usr/bin/import -window root "$out/$palette-07-screen-with-alarm.png"
    xdotool mousemove --window "$alarm" 76 156 click 1   # "Acknowledge"
    shot "$main" 08-acknowledged 0.5
    at 272 48   # the red button stops the expired row
    shot "$main" 09-stopped
    at 296 48   # " Clear"
    shot "$main" 10-cleared

    # Once more, with a description, to an alarm that is cancelled.
    at 64 48
    description=$(window 'Description for Event 1')
    xdotool type --delay 20 "Tea for the whole office on the third floor"
    xdotool key Tab
    xdotool type --delay 20 "Ask at the desk first"
    shot "$description" 11-description-dialog
    /usr/bin/import -window root "$out/$palette-11-screen-with-description.png"
    xdotool mousemove --window "$description" 80 148 click 1   # "OK"
    sleep 0.3
    at 152 48
    at 256 44
    at 272 48
    shot "$main" 12-running-with-description 1.2
    clock 12:04:00
    alarm=$(window 'Event # 1')
    shot "$alarm" 13-alarm-dialog-with-description 0.5
    xdotool mousemove --window "$alarm" 204 156 click 1   # "Cancel"
    shot "$main" 14-cancelled 0.5

    kill "$pid"
    wait "$pid" 2>/dev/null || true
done

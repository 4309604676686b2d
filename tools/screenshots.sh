#!/usr/bin/env bash
# tools/screenshots.sh [PROGRAM] [DIRECTORY]: screenshots of the real program under Xvfb and openbox,
# to look at by eye. One row goes through every situation (free, setting, ready, running, last minute,
# expired, acknowledged, cleared, and once more to a cancelled alarm), with the alarm dialog in each of
# its phases and the description dialog, first in the light palette and then in a dark one. The dark
# one comes from a KDE colour scheme that Qt reads by itself. libfaketime moves the clock.
set -euo pipefail
program=$(realpath "${1:-build/app/varnock}")
out=$(mkdir -p "${2:-shots}" && realpath "${2:-shots}")
. "$(dirname "$0")/session/session.sh"
start_display
start_window_manager
start_accessibility_bus   # the controls are found by their names there

mkdir -p "$work_dir/dark"
cat >"$work_dir/dark/kdeglobals" <<'EOF'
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

# The alarm dialog starts on the button face and flashes 400 ms later: look for it more often than --sync.
new_window() {
    local id
    for _ in $(seq 200); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return; }
        sleep 0.03
    done
}
settle_click() { click "$@"; sleep 0.25; }   # a click, and time for the window to show it
shot() { sleep "${3:-0.3}"; /usr/bin/import -window "$1" "$out/$palette-$2.png"; echo "$out/$palette-$2.png"; }
clock() { clock_at "2026-12-22 $1"; }

for palette in light dark; do
    clock 11:59:50
    env_theme=()
    [ "$palette" = dark ] && env_theme=(XDG_CONFIG_HOME="$work_dir/dark" XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5)
    start_faked_program "${env_theme[@]}" "$program"
    main=$(wait_for_window Varnock)
    xdotool windowmove "$main" 0 0   # out from under where the dialogs open
    sleep 0.3

    shot "$main" 01-free
    settle_click "Event 1 remaining time"
    shot "$main" 02-setting
    settle_click --at upper "Event 1 duration"
    settle_click --at upper "Event 1 duration"
    shot "$main" 03-ready
    settle_click "Event 1 start"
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
    click --in 'Event # 1' Acknowledge
    shot "$main" 08-acknowledged 0.5
    settle_click "Event 1 stop"   # the red button stops the expired row
    shot "$main" 09-stopped
    settle_click "Event 1 clear"
    shot "$main" 10-cleared

    # Once more, with a description, to an alarm that is cancelled.
    settle_click "Event 1 description"
    description=$(wait_for_window 'Description for Event 1')
    xdotool type --delay 20 "Tea for the whole office on the third floor"
    xdotool key Tab
    xdotool type --delay 20 "Ask at the desk first"
    shot "$description" 11-description-dialog
    /usr/bin/import -window root "$out/$palette-11-screen-with-description.png"
    click --in 'Description for Event 1' OK
    sleep 0.3
    settle_click "Event 1 remaining time"
    settle_click --at upper "Event 1 duration"
    settle_click "Event 1 start"
    shot "$main" 12-running-with-description 1.2
    clock 12:04:00
    alarm=$(wait_for_window 'Event # 1')
    shot "$alarm" 13-alarm-dialog-with-description 0.5
    click --in 'Event # 1' Cancel
    shot "$main" 14-cancelled 0.5

    kill "$program_pid"
    wait "$program_pid" 2>/dev/null || true
done

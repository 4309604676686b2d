#!/usr/bin/env bash
# The two dialogs as a window manager (openbox) sees them: where their client areas land, which of
# them has a task-bar entry, that an expiry which brings the hidden main window back leaves the open
# alarm dialog above it, and that the description dialog closed by Alt+F4 opens again. Then the same
# dialogs at twice the scale on a small screen with no window manager to move them, where each must
# still lie wholly on the screen.
set -u
program=$1
unset QT_QPA_PLATFORM   # a real X server, whatever the caller runs on
keep_going=1
. "$(dirname "$0")/../../tools/session/session.sh"

# client_geometry WINDOW: "X Y WIDTH HEIGHT" of the client area, from the screen's top-left corner
client_geometry() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
        /  Width:/ {w = $2} /  Height:/ {h = $2} END {print x, y, w, h}'
}

# on_screen WINDOW SCREEN_W SCREEN_H: the client area with the frame around it lies on the screen
on_screen() {
    local x y w h l r t b
    read -r x y w h <<<"$(client_geometry "$1")"
    read -r l r t b <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | grep '=' | sed 's/.*= //; s/,//g')"
    l=${l:-0} r=${r:-0} t=${t:-0} b=${b:-0}   # no window manager, no frame
    echo "frame of $(xprop -id "$1" WM_NAME | sed 's/.*= //'): $((x - l)),$((y - t)) to $((x + w + r)),$((y + h + b)) on ${2}x$3"
    [ "$((x - l))" -ge 0 ] && [ "$((y - t))" -ge 0 ] && [ "$((x + w + r))" -le "$2" ] && [ "$((y + h + b))" -le "$3" ]
}

# stacking_index WINDOW: its place in the window manager's stacking list, bottom first
stacking_index() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | grep -nx "$(printf '0x%x' "$1")" | cut -d: -f1
}

# start_board [SCALE]: the program on a clock at 11:59:50 that clock_at moves on
start_board() {
    clock_at "2026-12-22 11:59:50"
    start_faked_program QT_SCALE_FACTOR="${1:-1}" "$program"
    main=$(wait_for_window Varnock)
    [ -n "$main" ] || { fail "the Varnock window did not appear: $(cat "$work_dir/varnock.log")"; exit 1; }
}

# set_minutes ROW MINUTES: setting mode, that many upper-arrow clicks, then start
set_minutes() {
    click "Event $1 remaining time"
    for _ in $(seq "$2"); do click --at upper "Event $1 duration"; done
    click "Event $1 start"
}

echo "== 1024x768, openbox"
start_display
start_window_manager
start_accessibility_bus
start_board
set_minutes 1 1
set_minutes 10 2
set_minutes 5 3
clock_at "2026-12-22 12:01:00"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || { fail "the alarm dialog did not appear"; exit 1; }
sleep 0.3
read -r x y w h <<<"$(client_geometry "$alarm")"
echo "alarm dialog's client area at $x,$y, $w x $h"
# It asks for 379,315 (5685, 4725 twips), over the rows of the board in the middle of this screen:
# it opens beside the board instead, wholly on the screen.
read -r bx by bw bh <<<"$(client_geometry "$main")"
[ "$x" -ge $((bx + bw)) ] || [ $((x + w)) -le "$bx" ] || [ "$y" -ge $((by + bh)) ] || [ $((y + h)) -le "$by" ] ||
    fail "the alarm dialog's client area at $x,$y covers the board's at $bx,$by"
on_screen "$alarm" 1024 768 || fail "the alarm dialog is not wholly on the screen"
xprop -id "$alarm" _NET_WM_STATE | grep -q SKIP_TASKBAR && fail "the alarm dialog has no task-bar entry"

click Hide
sleep 0.5
xwininfo -id "$main" | grep -q IsUnMapped || fail "Hide did not minimize the main window"
clock_at "2026-12-22 12:02:00"   # row 10 expires
[ -n "$(wait_for_window 'Event # 10')" ] || fail "row 10's expiry did not take the dialog over"
sleep 0.8
xwininfo -id "$main" | grep -q IsViewable || fail "the expiry did not bring the main window back"
main_at=$(stacking_index "$main")
alarm_at=$(stacking_index "$alarm")
echo "stacking, bottom first: main window $main_at, alarm dialog $alarm_at"
[ -n "$alarm_at" ] && [ -n "$main_at" ] && [ "$alarm_at" -gt "$main_at" ] ||
    fail "the restored main window is above the open alarm dialog"
past_alarm_guard
click --in 'Event # 10' Acknowledge
sleep 0.5
xwininfo -id "$alarm" 2>/dev/null | grep -q IsViewable && fail "Acknowledge did not close the alarm dialog"

# A first expiry while the main window is hidden: the new dialog too ends above it.
click Hide
sleep 0.5
xwininfo -id "$main" | grep -q IsUnMapped || fail "Hide did not minimize the main window again"
clock_at "2026-12-22 12:03:00"   # row 5 expires
alarm=$(wait_for_window 'Event # 5')
[ -n "$alarm" ] || fail "row 5's expiry opened no dialog"
sleep 0.8
main_at=$(stacking_index "$main")
alarm_at=$(stacking_index "$alarm")
echo "stacking after a first expiry, bottom first: main window $main_at, alarm dialog $alarm_at"
[ -n "$alarm_at" ] && [ -n "$main_at" ] && [ "$alarm_at" -gt "$main_at" ] ||
    fail "the restored main window is above the new alarm dialog"
past_alarm_guard
click --in 'Event # 5' Acknowledge
sleep 0.5

click "Event 3 description"
description=$(wait_for_window 'Description for Event 3')
[ -n "$description" ] || { fail "the description dialog did not appear"; exit 1; }
sleep 0.3
read -r x y w h <<<"$(client_geometry "$description")"
echo "description dialog's client area at $x,$y, $w x $h"
[ "$x,$y" = "379,333" ] || fail "the description dialog's client area is at $x,$y, not at 379,333 (5685, 4995 twips)"
state=$(xprop -id "$description" _NET_WM_STATE)
echo "description dialog: $state; $(xprop -id "$description" WM_TRANSIENT_FOR)"
grep -q _NET_WM_STATE_SKIP_TASKBAR <<<"$state" || fail "the description dialog has a task-bar entry"
xprop -id "$description" WM_TRANSIENT_FOR | grep -q "$(printf '0x%x' "$main")" ||
    fail "the description dialog is not transient for the main window"

xdotool windowactivate --sync "$description" key alt+F4
for _ in $(seq 50); do   # the window manager may take a while on a busy machine
    xwininfo -id "$description" 2>/dev/null | grep -q IsViewable || break
    sleep 0.1
done
xwininfo -id "$description" 2>/dev/null | grep -q IsViewable && fail "Alt+F4 did not close the description dialog"
click "Event 4 description"
[ -n "$(wait_for_window 'Description for Event 4')" ] || fail "after Alt+F4 the description dialog never opens again"
kill "$program_pid"
wait "$program_pid" 2>/dev/null

echo "== 640x480 at twice the scale, no window manager"
start_display 640x480x24
start_board 2
set_minutes 1 1
click "Event 2 description"
description=$(wait_for_window 'Description for Event 2')
[ -n "$description" ] || { fail "the description dialog did not appear at twice the scale"; exit 1; }
sleep 0.3
on_screen "$description" 640 480 || fail "the description dialog runs off the small screen"
clock_at "2026-12-22 12:01:00"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || { fail "the alarm dialog did not appear at twice the scale"; exit 1; }
sleep 0.3
on_screen "$alarm" 640 480 || fail "the alarm dialog runs off the small screen"

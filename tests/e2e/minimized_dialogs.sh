#!/usr/bin/env bash
# The dialogs minimized under openbox, which gives every window a minimize button whatever its hints
# say. A minimized alarm dialog comes back, above the board, at the next expiry and at an activation
# (a second start), so that Acknowledge and Cancel stay in reach while the sound rings. A minimized
# description dialog comes back at once and leaves the board on the screen (openbox minimizes a
# dialog's main window with it), so that a click on a description cell still reaches the board;
# "Hide" still hides both.
set -u
program=$1
unset QT_QPA_PLATFORM   # a real X server, whatever the caller runs on
keep_going=1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus

viewable() { xwininfo -id "$1" 2>/dev/null | grep -q IsViewable; }
both_viewable() { viewable "$1" && viewable "$2"; }
# stacking_index WINDOW: its place in the window manager's stacking list, bottom first
stacking_index() {
    xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, /\n/g' | grep -nx "$(printf '0x%x' "$1")" | cut -d: -f1
}
above() { [ "$(stacking_index "$1")" -gt "$(stacking_index "$2")" ] 2>/dev/null; }
# minimize WINDOW: as the window manager's minimize button does; waits until it is off the screen
minimize() {
    xdotool windowminimize "$1"
    until_true 5 bash -c "! xwininfo -id $1 | grep -q IsViewable" || fail "xdotool could not minimize $1"
}
# back_above WHAT: the alarm dialog is on the screen again, above the board
back_above() {
    until_true 5 both_viewable "$alarm" "$main" || { fail "$1 did not bring the minimized alarm dialog back"; return; }
    until_true 3 above "$alarm" "$main" ||
        fail "after $1 the alarm dialog is below the board: $(xprop -root _NET_CLIENT_LIST_STACKING)"
    echo "after $1 the alarm dialog is back, above the board"
}

clock_at "2026-12-22 11:59:50"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || { fail "the Varnock window did not appear"; exit 1; }
start_row 1 1
start_row 2 2

clock_at "2026-12-22 12:01:00"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || { fail "the alarm dialog did not appear"; exit 1; }
minimize "$alarm"
clock_at "2026-12-22 12:02:00"   # row 2 expires
back_above "row 2's expiry"

minimize "$alarm"
timeout 10 "$program" >"$work_dir/second.log" 2>&1 || fail "the second start failed: $(cat "$work_dir/second.log")"
back_above "a second start"
past_alarm_guard
click --in 'Event # 2' Acknowledge
until_true 5 bash -c "! xwininfo -id $alarm 2>/dev/null | grep -q IsViewable" || fail "Acknowledge did not close the dialog"

click "Event 1 description"
description=$(wait_for_window 'Description for Event 1')
[ -n "$description" ] || { fail "the description dialog did not appear"; exit 1; }
xdotool windowminimize "$description"
sleep 0.5   # the window manager's minimize and the program's answer to it
until_true 5 both_viewable "$description" "$main" ||
    fail "after a minimize the description dialog is $(viewable "$description" || echo not) on the screen, the board $(viewable "$main" || echo not)"
click "Event 10 description"   # a row that the dialog leaves uncovered
if [ -n "$(wait_for_window 'Description for Event 10')" ]; then
    echo "the minimized description dialog came back, the board stayed, and the board takes clicks"
else
    fail "a click on a description cell did not reach the board"
fi

click Hide
until_true 5 bash -c "! xwininfo -id $main | grep -q IsViewable" || fail "Hide did not hide the board with the description dialog open"
sleep 0.5   # what would undo it comes at once
if viewable "$main" || viewable "$description"; then
    fail "Hide with the description dialog open left the board $(viewable "$main" || echo not) on the screen, the dialog $(viewable "$description" || echo not)"
else
    echo "Hide still hides the board and the description dialog"
fi

#!/usr/bin/env bash
# A whole alarm with the keyboard alone, followed on the accessibility bus as a screen reader
# follows it (keyboard_alarm.py). The real program on a real X server with a window manager, its
# clock moved on by libfaketime. With VARNOCK_SHOTS set to a folder, a screenshot of the window is
# left there at the end of each step.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
on_failure() { echo "--- the program's output:"; cat "$work_dir/varnock.log"; }

fake_start="2026-12-22 11:59:00"
clock_at "$fake_start"
started=$(date +%s.%N)
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# -W: this libatspi's bindings call get_action_name deprecated and offer nothing in its place.
/usr/bin/python3 -W ignore::DeprecationWarning "$here/keyboard_alarm.py" "$work_dir/now" "$fake_start" "$started" ||
    fail "the alarm did not go by with the keyboard alone"

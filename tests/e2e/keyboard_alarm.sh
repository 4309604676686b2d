#!/usr/bin/env bash
# A whole alarm with the keyboard alone, followed on the accessibility bus as a screen reader
# follows it (keyboard_alarm.py). The real program on a real X server with a window manager, its
# clock moved on by libfaketime. With VARNOCK_SHOTS set to a folder, a screenshot of the window is
# left there at the end of each step.
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
. "$here/accessibility_bus.sh"
start_display wm
fail() { echo "$*"; exit 1; }
start_accessibility_bus || exit 1

. "$here/faketime.sh"
fake_start="2026-12-22 11:59:00"
echo "@$fake_start" >"$work_dir/now"
started=$(date +%s.%N)
start_faked_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# -W: this libatspi's bindings call get_action_name deprecated and offer nothing in its place.
/usr/bin/python3 -W ignore::DeprecationWarning "$here/keyboard_alarm.py" "$work_dir/now" "$fake_start" "$started"
code=$?
[ $code -eq 0 ] || { echo "--- the program's output:"; cat "$work_dir/varnock.log"; }
exit $code

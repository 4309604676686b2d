#!/usr/bin/env bash
# The real program in Europe/Berlin, its clock moved by libfaketime through both changes of the
# clocks in 2027: rows of 30, 60 and 120 minutes ring after their durations in real time, to the
# tick, and show the local time at which they ring (read off the accessibility bus).
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
. "$here/accessibility_bus.sh"
start_display
fail() { echo "$*"; exit 1; }

. "$here/faketime.sh"
start_accessibility_bus || exit 1

# The program starts ten minutes before the first rows are set.
echo "+$(($(date -u -d '2027-03-28 00:40:00' +%s) - $(date +%s)))" >"$work_dir/now"
start_faked_program TZ=Europe/Berlin QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"
/usr/bin/python3 "$here/daylight_saving.py" "$work_dir/now" "$main"

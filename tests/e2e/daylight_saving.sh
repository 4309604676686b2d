#!/usr/bin/env bash
# The real program in Europe/Berlin, its clock moved by libfaketime through both changes of the
# clocks in 2027: rows of 30, 60 and 120 minutes ring after their durations in real time, to the
# tick, and show the local time at which they ring (read off the accessibility bus).
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_accessibility_bus

# The program starts ten minutes before the first rows are set.
clock_offset "+$(($(date -u -d '2027-03-28 00:40:00' +%s) - $(date +%s)))"
start_faked_program TZ=Europe/Berlin "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"
/usr/bin/python3 "$here/daylight_saving.py" "$work_dir/now" || fail "the rows did not ring as they should"

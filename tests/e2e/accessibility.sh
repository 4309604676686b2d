#!/usr/bin/env bash
# The cells as a screen reader finds them on the accessibility bus: each with its own name, and
# its current text readable as its description.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_accessibility_bus

start_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"
# Row 3 in setting mode with five minutes, so that its cells hold text.
click "Event 3 remaining time"
click --times 5 --at upper "Event 3 duration"
sleep 0.5
out=$(/usr/bin/python3 "$session_tools/session.py" describe "Event 3 description" "Event 3 remaining time" \
      "Event 3 finish time" "Event 3 duration" "Event 3 start" "Event 3 clear" "Event 10 clear")
code=$?
echo "$out"
[ $code -eq 0 ] || fail "a cell is not on the accessibility bus"
grep -qx "Event 3 description: 'Free'" <<<"$out" || fail "the description cell's text is not readable"
grep -qx "Event 3 remaining time: 'setting, 5 minutes, counting down, rings at [0-9][0-9]:[0-9][0-9]'" <<<"$out" || fail "the remaining time is not readable"
grep -q "^Event 3 finish time: '[0-9][0-9]:[0-9][0-9]'$" <<<"$out" || fail "the finish time is not readable"

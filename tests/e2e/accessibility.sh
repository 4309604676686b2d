#!/usr/bin/env bash
# The cells as a screen reader finds them on the accessibility bus: each with its own name, and
# its current text readable as its description.
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
. "$here/accessibility_bus.sh"
start_display
fail() { echo "$*"; exit 1; }
start_accessibility_bus || exit 1

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work_dir/varnock.log" 2>&1 &
started_pids+=($!)
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"
# Row 3 in setting mode with five minutes, so that its cells hold text.
xdotool mousemove --window "$main" 152 96 click 1 mousemove --window "$main" 256 92 click --repeat 5 --delay 30 1
sleep 0.5
out=$(/usr/bin/python3 "$here/accessibility.py" "Event 3 description" "Event 3 remaining time" \
      "Event 3 finish time" "Event 3 duration" "Event 3 start" "Event 3 clear" "Event 10 clear")
code=$?
echo "$out"
[ $code -eq 0 ] || exit 1
grep -qx "Event 3 description: 'Free'" <<<"$out" || fail "the description cell's text is not readable"
grep -qx "Event 3 remaining time: 'setting, 5 minutes, counting down, rings at [0-9][0-9]:[0-9][0-9]'" <<<"$out" || fail "the remaining time is not readable"
grep -q "^Event 3 finish time: '[0-9][0-9]:[0-9][0-9]'$" <<<"$out" || fail "the finish time is not readable"

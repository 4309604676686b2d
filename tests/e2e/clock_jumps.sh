#!/usr/bin/env bash
# The wall clock jumps (libfaketime) while rows run: forward by hours, the armed rows expire at the
# next tick and the alarm opens; back by hours, nothing breaks and the window goes on working.
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
start_display
fail() { echo "$*"; exit 1; }

. "$here/faketime.sh"
echo "@2026-12-22 10:00:00" >"$work_dir/now"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# Row 1 running for 5 minutes; row 2 set to 10 minutes and never started.
xdotool mousemove --window "$main" 152 48 click 1 mousemove --window "$main" 256 44 click --repeat 5 --delay 30 1
xdotool mousemove --window "$main" 272 48 click 1
xdotool mousemove --window "$main" 152 72 click 1 mousemove --window "$main" 256 68 click --repeat 10 --delay 30 1
sleep 0.5
# Row 1's remaining-time cell, left of its centred text, which changes every second.
[ "$(pixel "$main" 122 48)" = "srgb(0,255,0)" ] || fail "row 1 is not running"

echo "@2026-12-22 12:00:00" >"$work_dir/now"   # two hours on
alarm=$(wait_for_window 'Event # [12]')
[ -n "$alarm" ] || fail "the jump forward raised no alarm"
echo "two hours forward: the alarm opened ($(xprop -id "$alarm" WM_NAME | cut -d'"' -f2))"
xdotool mousemove --window "$alarm" 76 156 click 1   # Acknowledge
sleep 0.5

echo "@2026-12-22 07:00:00" >"$work_dir/now"   # five hours back
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the program died after the jump back"
# Row 3 still works as ever: setting mode turns its cell yellow.
xdotool mousemove --window "$main" 152 96 click 1
sleep 0.4
[ "$(pixel "$main" 122 96)" = "srgb(255,255,0)" ] || fail "the window stopped answering after the jump back"
# The expired row goes on flashing between red and the button face.
colours=""
for _ in $(seq 8); do colours+="$(pixel "$main" 60 48) "; sleep 0.15; done
case $colours in *"srgb(255,0,0)"*) ;; *) fail "the expired row stopped flashing: $colours" ;; esac
echo "five hours back: the program runs on, the expired row flashes, a new row can be set"

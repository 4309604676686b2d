#!/usr/bin/env bash
# The wall clock jumps (libfaketime) while rows run: forward by hours, the armed rows expire at the
# next tick and the alarm opens; back by hours, nothing breaks and the window goes on working.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_accessibility_bus

clock_at "2026-12-22 10:00:00"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# Row 1 running for 5 minutes; row 2 set to 10 minutes and never started.
click "Event 1 remaining time"
click --times 5 --at upper "Event 1 duration"
click "Event 1 start"
click "Event 2 remaining time"
click --times 10 --at upper "Event 2 duration"
sleep 0.5
# Row 1's remaining-time cell, left of its centred text, which changes every second.
[ "$(colour --at left+2 "Event 1 remaining time")" = "srgb(0,255,0)" ] || fail "row 1 is not running"

clock_at "2026-12-22 12:00:00"   # two hours on
alarm=$(wait_for_window 'Event # [12]')
[ -n "$alarm" ] || fail "the jump forward raised no alarm"
title=$(xprop -id "$alarm" WM_NAME | cut -d'"' -f2)
echo "two hours forward: the alarm opened ($title)"
past_alarm_guard
click --in "$title" Acknowledge
sleep 0.5

clock_at "2026-12-22 07:00:00"   # five hours back
sleep 2
kill -0 "$program_pid" 2>/dev/null || fail "the program died after the jump back"
# Row 3 still works as ever: setting mode turns its cell yellow.
click "Event 3 remaining time"
sleep 0.4
[ "$(colour --at left+2 "Event 3 remaining time")" = "srgb(255,255,0)" ] ||
    fail "the window stopped answering after the jump back"
# The expired row goes on flashing between red and the button face.
spot "Event 1 description"
colours=""
for _ in $(seq 8); do colours+="$(pixel "$spot_window" "$spot_x" "$spot_y") "; sleep 0.15; done
case $colours in *"srgb(255,0,0)"*) ;; *) fail "the expired row stopped flashing: $colours" ;; esac
echo "five hours back: the program runs on, the expired row flashes, a new row can be set"

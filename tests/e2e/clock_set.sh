#!/usr/bin/env bash
# The wall clock is set while rows run (libfaketime on the wall clock alone, the elapsed time real):
# set back thirty hours, a ten-minute row still counts its own minutes; set on two hours, nothing
# expires; and a one-minute row rings a minute after its start, not a day later.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_accessibility_bus

clock_at "2026-12-22 12:00:00"
start_faked_program --wall-clock-only "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# remaining: row 1's remaining time as a screen reader reads it ("9 minutes 52 seconds left, rings
# at 12:10"), without when it rings
remaining() {
    /usr/bin/python3 "$session_tools/session.py" describe "Event 1 remaining time" |
        sed -n "s/^Event 1 remaining time: '\(.*\) left, rings at .*'$/\1 left/p"
}
# Row 1 set to ten minutes and row 2 to one, both started.
for k in 1 2; do
    click "Event $k remaining time"
    click --times $((10 - 9 * (k - 1))) --at upper "Event $k duration"
    click "Event $k start"
done
started=$(date +%s.%N)
case $(remaining) in "9 minutes 5"?" seconds left" | "10 minutes left") ;; *) fail "row 1 is not counting down ten minutes: $(remaining)" ;; esac

clock_at "2026-12-21 06:00:05"   # thirty hours back
sleep 1.5
after_back=$(remaining)
echo "thirty hours back, row 1 reads: $after_back"
case $after_back in "9 minutes "*" left") ;; *) fail "setting the clock back changed the countdown" ;; esac

clock_at "2026-12-22 14:00:10"   # and on to two hours after the start
sleep 1.5
after_on=$(remaining)
echo "two hours on, row 1 reads: $after_on"
case $after_on in "9 minutes "*" left") ;; *) fail "setting the clock on changed the countdown" ;; esac
xdotool search --onlyvisible --name '^Event # [12]$' >/dev/null && fail "setting the clock on raised an alarm"

# Row 2 rings a minute after its start, whatever the wall clock did.
alarm=""
for _ in $(seq 400); do
    alarm=$(xdotool search --onlyvisible --name '^Event # 2$' | head -1)
    [ -n "$alarm" ] && break
    sleep 0.2
done
[ -n "$alarm" ] || fail "row 2's alarm did not come within 80 s of its start"
after=$(awk -v s="$started" -v n="$(date +%s.%N)" 'BEGIN { printf "%.1f", n - s }')
echo "row 2's alarm opened $after s after its start"
awk -v a="$after" 'BEGIN { exit !(a >= 58 && a < 63) }' || fail "row 2's alarm was not a minute after its start"

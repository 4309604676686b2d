#!/usr/bin/env bash
# The wall clock is set while rows run (libfaketime on the wall clock alone, the elapsed time real):
# set back thirty hours, a ten-minute row still counts its own minutes; set on two hours, nothing
# expires; and a one-minute row rings a minute after its start, not a day later.
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
. "$here/accessibility_bus.sh"
start_display
fail() { echo "$*"; exit 1; }
start_accessibility_bus || exit 1

. "$here/faketime.sh"
echo "@2026-12-22 12:00:00" >"$work_dir/now"
wall_clock_only=1 start_faked_program QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"

# remaining: row 1's remaining time as a screen reader reads it ("00:09:52, running")
remaining() {
    /usr/bin/python3 "$here/accessibility.py" "Event 1 remaining time" | sed -n "s/^Event 1 remaining time: '\(.*\)'$/\1/p"
}
# Row 1 set to ten minutes and row 2 to one, both started.
for k in 0 1; do
    y=$((48 + 24 * k))
    xdotool mousemove --window "$main" 152 $y click 1 sleep 0.2 \
        mousemove --window "$main" 256 $((y - 4)) click --repeat $((10 - 9 * k)) --delay 30 1 sleep 0.2 \
        mousemove --window "$main" 272 $y click 1 sleep 0.2
done
started=$(date +%s.%N)
case $(remaining) in 00:09:5*", running" | "00:10:00, running") ;; *) fail "row 1 is not counting down ten minutes: $(remaining)" ;; esac

echo "@2026-12-21 06:00:05" >"$work_dir/now"   # thirty hours back
sleep 1.5
after_back=$(remaining)
echo "thirty hours back, row 1 reads: $after_back"
case $after_back in 00:09:*", running") ;; *) fail "setting the clock back changed the countdown" ;; esac

echo "@2026-12-22 14:00:10" >"$work_dir/now"   # and on to two hours after the start
sleep 1.5
after_on=$(remaining)
echo "two hours on, row 1 reads: $after_on"
case $after_on in 00:09:*", running") ;; *) fail "setting the clock on changed the countdown" ;; esac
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

#!/usr/bin/env bash
# The whole road of one alarm in the real program, on a real X server and sound server, with the
# wall clock moved on by libfaketime: a row set to one minute and started, the window hidden, then the
# minute passes. The window comes back, the alarm dialog shows and flashes, the sound is heard once a
# second, and "Acknowledge" ends it.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
start_sound_server

# The program in a directory of its own, beside a short sound that is easy to count; or, given
# "own-sound", the program where it is, with the sound it came with.
if [ "${2:-}" = own-sound ]; then
    run=$program
else
    # A directory whose name is not ASCII: the sound is found by its native path.
    dir="$work_dir/Wecker-ä-闹钟"
    mkdir -p "$dir"
    cp "$program" "$dir/varnock"
    sox -n -r 44100 -b 16 -c 1 "$dir/alarm.wav" synth 0.3 sine 880 gain -6
    run=$dir/varnock
fi

clock_at "2026-12-22 11:59:50"
start_faked_program "$run"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"

# Row 1: setting mode, one minute, start.
start_row 1 1
sleep 0.3
# Row 1's remaining-time cell, left of its centred text, which changes every second.
running=$(colour --at left+2 "Event 1 remaining time")
[ "$running" = "srgb(0,255,0)" ] || fail "row 1 is not running: $running"

click Hide
sleep 0.5
xwininfo -id "$main" | grep -q IsUnMapped || fail "Hide did not minimize the window"

record_start rings
record_started=$(date +%s.%N)
clock_at "2026-12-22 12:01:00"   # the minute has passed
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || fail "the alarm dialog did not appear"
sleep 0.3
xwininfo -id "$main" | grep -q IsViewable || fail "the expiry did not restore the main window"

colours=""
for _ in $(seq 12); do
    colours+="$(pixel "$alarm" 6 6) "
    sleep 0.1
done
case $colours in *"srgb(255,0,0)"*) ;; *) fail "the dialog never flashed red: $colours" ;; esac
case $colours in *"srgb(255,255,255)"* | *"gray(255)"*) ;; *) fail "the dialog never flashed white: $colours" ;; esac

sleep 2.5
past_alarm_guard
point_at --in 'Event # 1' Acknowledge
acknowledged=$(date +%s.%N)
xdotool click 1
sleep 2.5
record_stop
xwininfo -id "$alarm" 2>/dev/null | grep -q IsViewable && fail "Acknowledge did not close the dialog"

onsets=$(python3 "$here/onsets.py" "$work_dir/rings.raw")
ack_at=$(awk -v a="$acknowledged" -v r="$record_started" 'BEGIN { printf "%.3f", a - r }')
before=$(awk -v t="$ack_at" '$1 < t' <<<"$onsets" | wc -l)
after=$(awk -v t="$ack_at" '$1 >= t + 0.2' <<<"$onsets" | wc -l)
echo "sounds began at: $(tr '\n' ' ' <<<"$onsets")(Acknowledge at $ack_at s)"
[ "$before" -ge 3 ] || fail "expected a sound once a second before Acknowledge, heard $before"
[ "$after" -eq 0 ] || fail "the sound went on after Acknowledge"
# The first play also opens the sound device, a fifth of a second or so: the gaps after it count.
gaps=$(awk 'NR > 2 { printf "%.2f ", $1 - last } { last = $1 }' <<<"$onsets")
echo "gaps between the later sounds: $gaps"
for gap in $gaps; do
    awk -v g="$gap" 'BEGIN { exit !(g > 0.85 && g < 1.15) }' || fail "sounds were not a second apart: $gaps"
done
echo "the alarm rang $before times, flashed ($colours), and Acknowledge ended it"

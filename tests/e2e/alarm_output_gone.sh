#!/usr/bin/env bash
# The real program while an alarm rings and its only sound output goes (a sink unloaded, as a
# headset unplugged): it lives on with its dialog, says once that there is no output, and rings again
# on the next output as it appears.
set -u
program=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
start_sound_server
dir=$work_dir/program
mkdir -p "$dir"
cp "$program" "$dir/varnock"
sox -n -r 44100 -b 16 -c 1 "$dir/alarm.wav" synth 0.3 sine 880 gain -6

clock_at "2026-12-22 11:59:50"
start_faked_program "$dir/varnock"
[ -n "$(wait_for_window Varnock)" ] || { fail "the Varnock window did not appear"; exit 1; }
start_row 1 1
clock_at "2026-12-22 12:01:00"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || { fail "the alarm dialog did not appear"; exit 1; }
sleep 1.5
pactl unload-module "$(cat "$work_dir/null-sink.module")"
sleep 2.5
kill -0 "$program_pid" 2>/dev/null || { fail "the program ended when its only output went: $(cat "$work_dir/varnock.log")"; exit 1; }
xwininfo -id "$alarm" | grep -q IsViewable || fail "the alarm dialog went with the output"
add_null_sink || fail "no new sink"
appeared=$(date +%s.%N)
record_start back || exit 1
sleep 3.5
record_stop
onsets=$(python3 "$here/onsets.py" "$work_dir/back.raw" |
         awk -v o="$(awk -v a="$appeared" -v r="$record_began" 'BEGIN { print a - r }')" '{ printf "%.2f ", $1 - o }')
echo "sounds after the new sink came: $onsets; the program said: $(grep '^varnock: ' "$work_dir/varnock.log" | tr '\n' '|')"
# Due within a second of the new sink, a new stream's first sound a quarter of a second late, and the
# new sink's recorder may take a moment to start.
awk -v list="$onsets" 'BEGIN { n = split(list, t, " "); exit !(n >= 2 && t[1] < 2.5) }' ||
    fail "the ring did not come back on the new sink within two seconds, once a second"
[ "$(grep -c '^varnock: no sound output: ' "$work_dir/varnock.log")" -eq 1 ] ||
    fail "the lack of output was not said exactly once"
grep -q '^varnock: sound output is back$' "$work_dir/varnock.log" || fail "the output's return was not said"
kill -0 "$program_pid" 2>/dev/null || fail "the program ended"

#!/usr/bin/env bash
# Long sounds: only the first three seconds of a long file are kept and played, whatever its length
# or compression, and a stop request silences a sound that is still playing.
set -u
sound_check=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
start_sound_server
cases=$work_dir/cases

# name, then sox options and length for $cases/NAME/alarm.wav
make_long() {
    mkdir -p "$cases/$1"
    sox -n "${@:2:$#-2}" "$cases/$1/alarm.wav" synth "${@: -1}" sine 660 gain -6
}
make_long pcm-4-minutes -r 44100 -b 16 -c 2 240          # 42 MB
make_long adpcm-20-minutes -r 8000 -e ima-adpcm -c 1 1200    # 4.8 MB

# The built-in tone is 0.42 s long: three seconds heard are the file's own.
for name in pcm-4-minutes adpcm-20-minutes; do
    record_start "$name" || continue
    "$sound_check" "$cases/$name" --plays 1 --interval 4.5 >"$work_dir/$name.log" 2>&1
    record_stop
    heard=$(heard_seconds "$name")
    echo "$name ($(du -h "$cases/$name/alarm.wav" | cut -f1)): heard ${heard} s; $(tail -1 "$work_dir/$name.log")"
    awk -v h="$heard" 'BEGIN { exit !(h > 2.8 && h < 3.2) }' || fail "$name: not its first three seconds"
done

# The 4-minute sound stopped 1.2 s into each of three plays.
record_start stopped || exit 1
"$sound_check" "$cases/pcm-4-minutes" --plays 3 --interval 2.5 --stop-after 1.2 --latency >"$work_dir/stopped.log" 2>&1
record_stop
heard=$(python3 "$here/onsets.py" "$work_dir/stopped.raw" | wc -l)
echo "stopped: $(grep 'stop request' "$work_dir/stopped.log"); $heard sounds began"
last=$(awk '/stop request/ { print $(NF - 3) }' "$work_dir/stopped.log")
# The goal, 50 ms, is a figure of the sound benchmark; here the sound only has to stop.
awk -v l="$last" 'BEGIN { exit !(l != "" && l < 300) }' || fail "stopped: the sound went on after the stop"
[ "$heard" -eq 3 ] || fail "stopped: expected three sounds, one a play"

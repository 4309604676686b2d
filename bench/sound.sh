#!/usr/bin/env bash
# Figures of the alarm player on a private sound server with a null sink (PulseAudio, or PipeWire with
# VARNOCK_SOUND_SERVER=pipewire): how long a play request holds the calling (user-interface) thread,
# the delay from a request to the first non-silent sample at the sink (for a player prepared first
# too, as the program prepares it when a row starts), from a stop request to the last, and the memory
# the player costs with a one-second sound and with a three-hour compressed one (made here; it is not
# kept).
# usage: bench/sound.sh [build directory]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tools/session/session.sh"
start_sound_server
check=$build/tests/sound/sound-check

echo "== the program's own alarm.wav"
mkdir -p "$work_dir/program"
cp "$here/resources/alarm.wav" "$work_dir/program/alarm.wav"
"$check" "$work_dir/program" --plays 20 --interval 1.0 --latency
echo "== the same, prepared first, as when a row starts"
"$check" "$work_dir/program" --plays 5 --interval 1.0 --latency --prepare

echo "== a 4-minute sound stopped 0.5 s into each play"
mkdir -p "$work_dir/stopped"
sox -n -r 44100 -b 16 -c 2 "$work_dir/stopped/alarm.wav" synth 240 sine 660 gain -6
"$check" "$work_dir/stopped" --plays 20 --interval 1.0 --stop-after 0.5 --latency

mkdir -p "$work_dir/one-second" "$work_dir/three-hours"
sox -n -r 44100 -b 16 -c 1 "$work_dir/one-second/alarm.wav" synth 1 sine 660 gain -6
sox -n -r 4000 -e ima-adpcm -c 1 "$work_dir/three-hours/alarm.wav" synth 10800 sine 660 gain -6
for name in one-second three-hours; do
    echo "== $name, $(du -h "$work_dir/$name/alarm.wav" | cut -f1) on disk"
    "$check" "$work_dir/$name" --plays 5 --interval 3.5 --latency --memory
done

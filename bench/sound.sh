#!/usr/bin/env bash
# Figures of the alarm player on a private PulseAudio server with a null sink: how long a play
# request holds the calling (user-interface) thread, and the delay from a request to the first
# non-silent sample at the sink.
# usage: bench/sound.sh [build directory]
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
. "$here/tests/e2e/sound_server.sh"
trap 'stop_sound_server; rm -rf "$sound_dir"' EXIT
start_sound_server
mkdir -p "$sound_dir/program"
cp "$here/resources/alarm.wav" "$sound_dir/program/alarm.wav"
"$build/tests/sound/sound-check" "$sound_dir/program" --plays 20 --interval 1.0 --latency

#!/usr/bin/env bash
# A session bus that takes connections and never answers does not hold up the alarm sound: the
# first ring is heard at once and goes on, with the bus still silent.
set -u
sound_check=$1
here=$(dirname "$0")
. "$here/sound_server.sh"
trap 'kill "$bus" 2>/dev/null; stop_sound_server; rm -rf "$sound_dir"' EXIT
start_sound_server || exit 1
status=0

/usr/bin/python3 -c '
import os, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    held.append(server.accept()[0])  # kept open, never read nor answered
' "$sound_dir/hung-bus" &
bus=$!
for _ in $(seq 50); do [ -S "$sound_dir/hung-bus" ] && break; sleep 0.1; done
[ -S "$sound_dir/hung-bus" ] || { echo "the hung bus did not start"; exit 1; }

mkdir -p "$sound_dir/short"
sox -n -r 44100 -b 16 -c 1 "$sound_dir/short/alarm.wav" synth 0.2 sine 880 gain -6
record_start hung || exit 1
started=$(date +%s.%N)
DBUS_SESSION_BUS_ADDRESS=unix:path=$sound_dir/hung-bus timeout 20 "$sound_check" "$sound_dir/short" --ring 2.5 \
    >"$sound_dir/hung.log" 2>&1
record_stop
onsets=$(python3 "$here/onsets.py" "$sound_dir/hung.raw" |
         awk -v o="$(awk -v s="$started" -v r="$record_began" 'BEGIN { print s - r }')" '{ printf "%.2f ", $1 - o }')
echo "with the session bus hung, sounds at: $onsets(seconds after the play; due at 0 1 2)"
awk -v list="$onsets" 'BEGIN { n = split(list, t, " "); ok = n == 3;
        for (i = 1; ok && i <= n; i++) ok = t[i] - (i - 1) >= 0 && t[i] - (i - 1) < 0.5; exit !ok }' ||
    { echo "expected three sounds a second apart from the play on"; status=1; }
exit $status

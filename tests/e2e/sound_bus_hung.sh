#!/usr/bin/env bash
# A session bus that takes connections and never answers does not hold up the alarm sound: the
# first ring is heard at once and goes on, with the bus still silent.
set -u
sound_check=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_sound_server
status=0

/usr/bin/python3 -c '
import os, socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(16)
held = []
while True:
    held.append(server.accept()[0])  # kept open, never read nor answered
' "$work_dir/hung-bus" &
started_pids+=("$!")
for _ in $(seq 50); do [ -S "$work_dir/hung-bus" ] && break; sleep 0.1; done
[ -S "$work_dir/hung-bus" ] || fail "the hung bus did not start"

mkdir -p "$work_dir/short"
sox -n -r 44100 -b 16 -c 1 "$work_dir/short/alarm.wav" synth 0.2 sine 880 gain -6
record_start hung || fail "the recorder did not start"
started=$(date +%s.%N)
DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/hung-bus timeout 20 "$sound_check" "$work_dir/short" --ring 2.5 \
    >"$work_dir/hung.log" 2>&1
record_stop
onsets=$(python3 "$here/onsets.py" "$work_dir/hung.raw" |
         awk -v o="$(awk -v s="$started" -v r="$record_began" 'BEGIN { print s - r }')" '{ printf "%.2f ", $1 - o }')
echo "with the session bus hung, sounds at: $onsets(seconds after the play; due at 0 1 2)"
awk -v list="$onsets" 'BEGIN { n = split(list, t, " "); ok = n == 3;
        for (i = 1; ok && i <= n; i++) ok = t[i] - (i - 1) >= 0 && t[i] - (i - 1) < 0.5; exit !ok }' ||
    { echo "expected three sounds a second apart from the play on"; status=1; }
exit $status

#!/usr/bin/env bash
# The ring keeps its rhythm on the player's thread: after one play the sound comes once a second
# while the caller is held up and asks for nothing, a play while it rings neither restarts nor
# doubles it, and a stop ends it.
set -u
sound_check=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_sound_server
status=0
short_sound

# name, sound-check options, the seconds after the first play at which sounds are due
ring() {
    record_start "$1" || { status=1; return; }
    local started onsets
    started=$(date +%s.%N)
    "$sound_check" "$work_dir/short" $2 >"$work_dir/$1.log" 2>&1
    # nothing may come after the stop
    sleep 1.5
    record_stop
    onsets=$(python3 "$here/onsets.py" "$work_dir/$1.raw" |
             awk -v o="$(awk -v s="$started" -v r="$record_began" 'BEGIN { print s - r }')" '{ printf "%.2f ", $1 - o }')
    echo "$1: sounds at $onsets(seconds after the first play; due at $3)"
    # record_began is read when a poll every 0.05 s finds the recording under way, up to 0.05 s after
    # its true start (more on a loaded machine): a sound may seem that much early.
    if ! awk -v list="$onsets" -v due="$3" 'BEGIN { n = split(list, t, " "); ok = n == split(due, d, " ");
            for (i = 1; ok && i <= n; i++) ok = t[i] - d[i] > -0.08 && t[i] - d[i] < 0.5; exit !ok }'; then
        echo "$1: expected a sound at each of $3, and no other"
        status=1
    fi
}
# One play, then the caller is held for 3.5 s; the stop at 3.5 s comes between two sounds.
ring held "--ring 3.5" "0 1 2 3"
# Plays at 0, 0.6 and 1.2 s, as a caller out of step with the ring asks; the stop at 4.7 s.
ring replayed "--ring 3.5 --plays 3 --interval 0.6" "0 1 2 3 4"
exit $status

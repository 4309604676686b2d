#!/usr/bin/env bash
# The sound output goes while the alarm rings: a headset unplugged, a sink unloaded. When it was the
# only one, the player lives on, says once that there is no output and rings again on the next output
# as it appears; with another output left, the ring goes on there.
set -u
sound_check=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
start_sound_server
short_sound

# onsets NAME SINCE: the sounds in recording NAME, in seconds after the real time SINCE
onsets() {
    python3 "$here/onsets.py" "$work_dir/$1.raw" |
        awk -v o="$(awk -v s="$2" -v r="$record_began" 'BEGIN { print s - r }')" '{ printf "%.2f ", $1 - o }'
}

# case NAME LEFT: a ring of nine seconds whose sink goes 2 s in; LEFT is "none", or "other" for a
# second sink that stays. With none, a new sink comes 2 s after the loss.
ring_case() {
    local name=$1 left=$2 pid status heard since
    [ "$left" = other ] && pactl load-module module-null-sink sink_name=test_other rate=48000 channels=2 >/dev/null
    "$sound_check" "$work_dir/short" --ring 9 >"$work_dir/$name.log" 2>&1 &
    pid=$!
    sleep 2
    pactl unload-module "$(cat "$work_dir/null-sink.module")"
    if [ "$left" = other ]; then
        since=$(date +%s.%N)
        record_start "$name" test_other || return
    else
        sleep 2
        kill -0 "$pid" 2>/dev/null || fail "$name: the player ended when its only output went"
        add_null_sink || fail "$name: no new sink"
        since=$(date +%s.%N)
        record_start "$name" || return
    fi
    wait "$pid"
    status=$?
    record_stop
    heard=$(onsets "$name" "$since")
    echo "$name: status $status; after the sink came or stayed, sounds at: $heard"
    echo "$name: it said: $(grep '^varnock: ' "$work_dir/$name.log" | tr '\n' '|')"
    [ "$status" -eq 0 ] || fail "$name: the player ended with status $status"
    # The next sound is due within a second, and a new stream's first one comes a quarter of a second
    # late; a new sink's recorder can take a while to start, and what plays before that is lost.
    awk -v list="$heard" 'BEGIN { n = split(list, t, " "); exit !(n >= 3 && t[1] < 2.5) }' ||
        fail "$name: the ring did not go on within two seconds, once a second"
    if [ "$left" = none ]; then
        [ "$(grep -c '^varnock: no sound output: ' "$work_dir/$name.log")" -eq 1 ] ||
            fail "$name: the lack of output was not said exactly once"
        grep -q '^varnock: sound output is back$' "$work_dir/$name.log" || fail "$name: the output's return was not said"
    else
        ! grep -q '^varnock: ' "$work_dir/$name.log" || fail "$name: a sink left, yet something was said"
        pactl unload-module module-null-sink >/dev/null 2>&1
        add_null_sink
    fi
}
ring_case only-sink none
ring_case another-sink other

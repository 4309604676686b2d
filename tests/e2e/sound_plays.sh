#!/usr/bin/env bash
# The program's player on a real sound server: each fixture file plays whole and audibly, and a
# missing file gives the built-in tone.
set -u
sound_check=$1
keep_going=1
. "$(dirname "$0")/../../tools/session/session.sh"
start_sound_server

fixtures=$work_dir/fixtures
mkdir -p "$fixtures"
# name, sox options for the fixture file
make_fixture() {
    mkdir -p "$fixtures/$1"
    sox -n -r 44100 "${@:2}" "$fixtures/$1/alarm.wav" synth 0.6 sine 660 gain -6
}
make_fixture pcm16 -b 16 -c 1
make_fixture pcm24-extensible -b 24 -c 2
make_fixture pcm8 -b 8 -e unsigned -c 1
format_tag=$(od -An -tx2 -j20 -N2 "$fixtures/pcm24-extensible/alarm.wav" | tr -d ' ')
[ "$format_tag" = fffe ] || fail "the 24-bit fixture is not WAVE_FORMAT_EXTENSIBLE ($format_tag)"
mkdir -p "$fixtures/missing"

check() {  # name, shortest and longest expected seconds of sound
    record_start "$1" || return
    "$sound_check" "$fixtures/$1" --plays 1 --interval 1.2 >"$work_dir/$1.log" 2>&1
    record_stop
    local heard loudest
    heard=$(heard_seconds "$1")
    loudest=$(peak "$1")
    echo "$1: heard ${heard} s, peak ${loudest}; $(tail -1 "$work_dir/$1.log")"
    awk -v h="$heard" -v lo="$2" -v hi="$3" -v p="$loudest" 'BEGIN { exit !(h >= lo && h <= hi && p > 0.05) }' ||
        fail "$1: expected ${2} to ${3} s of sound"
}
check pcm16 0.57 0.70
check pcm24-extensible 0.57 0.70
check pcm8 0.57 0.70
# Restarted once a second, every play is heard, the first one too: a new stream that is given its
# sound at once plays it late, and the next restart would cut it off unheard.
every_play_heard() {
    record_start restarts || return
    local started
    started=$(date +%s.%N)
    mkdir -p "$fixtures/short"
    sox -n -r 44100 -b 16 -c 1 "$fixtures/short/alarm.wav" synth 0.3 sine 880 gain -6  # quiet between plays
    "$sound_check" "$fixtures/short" --plays 3 --interval 1.0 >"$work_dir/restarts.log" 2>&1
    record_stop
    local offset onsets
    offset=$(awk -v s="$started" -v r="$record_began" 'BEGIN { print s - r }')
    onsets=$(python3 "$(dirname "$0")/onsets.py" "$work_dir/restarts.raw" |
             awk -v o="$offset" '{ printf "%.2f ", $1 - o }')
    echo "three plays a second apart were heard at: $onsets(seconds after the first request)"
    # record_began is read when a poll every 0.05 s finds the recording under way, up to 0.05 s after
    # its true start (more on a loaded machine): a sound may seem that much early.
    if ! awk -v list="$onsets" 'BEGIN { n = split(list, t, " "); ok = n == 3;
            for (i = 1; i <= n; i++) ok = ok && t[i] - (i - 1) > -0.08 && t[i] - (i - 1) < 0.5; exit !ok }'; then
        fail "expected three sounds, each within half a second of its request"
    fi
}
every_play_heard
check missing 0.38 0.50   # the built-in tone: 0.42 s from its first beep to the end of its second

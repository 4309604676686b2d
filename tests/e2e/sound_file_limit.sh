#!/usr/bin/env bash
# Few file descriptors left (ulimit -n): at each limit the sound plays, or the player says once why
# it cannot. sound-check itself holds three (its standard input and outputs); at the lowest limits
# the sound server's library cannot even be loaded.
set -u
sound_check=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
start_sound_server
short_sound
for limit in 5 6 7 8 10 12 16 64; do
    record_start "limit-$limit" || continue
    prlimit --nofile="$limit" "$sound_check" "$work_dir/short" --ring 2.5 >"$work_dir/$limit.log" 2>&1
    status=$?
    record_stop
    plays=$(python3 "$here/onsets.py" "$work_dir/limit-$limit.raw" | wc -l)
    said=$(grep '^varnock: ' "$work_dir/$limit.log")
    echo "at most $limit files: status $status, $plays sounds heard; said: $(tr '\n' '|' <<<"$said")"
    [ "$status" -eq 0 ] || fail "at most $limit files: status $status"
    [ "$plays" -ge 2 ] || [ -n "$said" ] || fail "at most $limit files: silent without a word"
    [ -z "$(sort <<<"$said" | uniq -d)" ] || fail "at most $limit files: a problem was said more than once"
done

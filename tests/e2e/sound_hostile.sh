#!/usr/bin/env bash
# Broken and hostile alarm files, and a sound server that fails: the file or the built-in tone is
# heard, the calling thread is never held 50 ms, and the sound comes back once a server is there.
set -u
sound_check=$1
here=$(dirname "$0")
keep_going=1
. "$here/../../tools/session/session.sh"
cases=$work_dir/cases

longest_request() {  # from a sound-check log, in microseconds
    awk '/play request/ { for (i = 1; i <= NF; i++) if ($i == "longest") print $(i + 1) }' "$1"
}

held_briefly() {  # log name
    local us
    us=$(longest_request "$work_dir/$1.log")
    awk -v u="$us" 'BEGIN { exit !(u != "" && u < 50000) }' || fail "$1: a request held the calling thread ${us} us"
}

plays_heard() {  # recording name: how many sounds began in it
    python3 "$here/onsets.py" "$work_dir/$1.raw" | wc -l
}

# name, then a command that makes $dir/alarm.wav
make_case() {
    local dir=$cases/$1
    mkdir -p "$dir"
    (cd "$dir" && eval "$2")
}
make_case empty ': > alarm.wav'
make_case header-only 'sox -n -r 44100 -b 16 -c 1 full.wav synth 0.5 sine 500 && head -c 44 full.wav > alarm.wav'
make_case truncated 'sox -n -r 44100 -b 16 -c 1 full.wav synth 0.6 sine 500 gain -6 && head -c 20000 full.wav > alarm.wav'
make_case random 'head -c 30000 /dev/urandom > alarm.wav'
make_case directory 'mkdir alarm.wav'
make_case huge 'sox -n -r 44100 -b 16 -c 1 alarm.wav synth 0.5 sine 500 && truncate -s 100M alarm.wav'
make_case unreadable-pipe 'mkfifo alarm.wav'
# Valid files in formats that a sound server refuses or that it must mix down: heard all the same.
make_case rate-768k 'sox -n -r 768000 -b 16 -c 1 alarm.wav synth 0.6 sine 660 gain -6'
make_case channels-16 'sox -n -r 44100 -b 16 -c 16 alarm.wav synth 0.6 sine 660 gain -6'
make_case rate-1hz "sox -n -r 44100 -b 16 -c 1 alarm.wav synth 0.6 sine 660 gain -6 &&
    printf '\\001\\000\\000\\000\\002\\000\\000\\000' | dd of=alarm.wav bs=1 seek=24 conv=notrunc status=none"

start_sound_server
rate=$(od -An -tu4 -j24 -N4 "$cases/rate-1hz/alarm.wav" | tr -d ' ')
[ "$rate" = 1 ] || fail "the 1 Hz case says $rate Hz"
for name in empty header-only truncated random directory huge unreadable-pipe rate-768k channels-16 rate-1hz; do
    record_start "$name" || continue
    "$sound_check" "$cases/$name" --plays 1 --interval 1.2 >"$work_dir/$name.log" 2>&1
    record_stop
    heard=$(heard_seconds "$name")
    loudest=$(peak "$name")
    echo "$name: heard ${heard} s, peak $loudest; $(tr '\n' ' ' <"$work_dir/$name.log")"
    awk -v h="$heard" -v p="$loudest" 'BEGIN { exit !(h >= 0.05 && p >= 0.1) }' || fail "$name: silence"
    held_briefly "$name"
done

# A file rewritten while it plays: every play is heard, whichever version it gets.
mkdir -p "$cases/changing"
sox -n -r 44100 -b 16 -c 1 "$cases/changing/a.wav" synth 0.3 sine 500 gain -6
sox -n -r 44100 -b 16 -c 2 "$cases/changing/b.wav" synth 0.3 sine 900 gain -6
cp "$cases/changing/a.wav" "$cases/changing/alarm.wav"
record_start changing
( for _ in $(seq 40); do cp "$cases/changing/b.wav" "$cases/changing/alarm.wav"; sleep 0.05
                          cp "$cases/changing/a.wav" "$cases/changing/alarm.wav"; sleep 0.05; done ) &
rewriter=$!
"$sound_check" "$cases/changing" --plays 4 --interval 1.0 >"$work_dir/changing.log" 2>&1
wait "$rewriter"
record_stop
plays=$(plays_heard changing)
echo "changing while playing: $plays of 4 plays heard; $(tail -1 "$work_dir/changing.log")"
[ "$plays" -ge 4 ] || fail "changing: a play was silent"
held_briefly changing

# No server when the player starts; one comes later and the sound comes back.
stop_sound_server
mkdir -p "$cases/later"
sox -n -r 44100 -b 16 -c 1 "$cases/later/alarm.wav" synth 0.3 sine 700 gain -6
"$sound_check" "$cases/later" --plays 7 --interval 1.0 >"$work_dir/later.log" 2>&1 &
checker=$!
sleep 2.2
start_sound_server
record_start later
wait "$checker"
record_stop
plays=$(plays_heard later)
echo "server started after the player: $plays plays heard once it was there; $(tail -1 "$work_dir/later.log")"
[ "$plays" -ge 2 ] || fail "later: the sound never came back"
# Without output the player says so once, not at every play, and says when it is back.
echo "what it said: $(grep -v '^play request\|^requests handled' "$work_dir/later.log" | tr '\n' '|')"
[ "$(grep -c '^varnock: no sound output: ' "$work_dir/later.log")" -eq 1 ] ||
    fail "later: the lack of output was not said exactly once"
grep -q '^varnock: sound output is back$' "$work_dir/later.log" || fail "later: the output's return was not said"
[ "$(wc -l <"$work_dir/later.log")" -le 4 ] || fail "later: more was written than the four lines expected"
held_briefly later

# The server killed and started again while the alarm rings.
"$sound_check" "$cases/later" --plays 9 --interval 1.0 >"$work_dir/restart.log" 2>&1 &
checker=$!
sleep 2.5
kill -9 "$(sound_server_pid)"
forget_sound_server
sleep 1
start_sound_server
record_start restart
wait "$checker"
record_stop
plays=$(plays_heard restart)
echo "server killed and restarted: $plays plays heard after the restart; $(tail -1 "$work_dir/restart.log")"
[ "$plays" -ge 2 ] || fail "restart: the sound never came back"
held_briefly restart

# The server stopped dead (SIGSTOP): requests still return at once, and the player lets the
# program end without waiting for the server.
pid=$(sound_server_pid)
kill -STOP "$pid"
started=$(date +%s%N)
timeout 20 "$sound_check" "$cases/later" --plays 4 --interval 0.5 >"$work_dir/stopped.log" 2>&1
took=$(( ($(date +%s%N) - started) / 1000000 ))
kill -CONT "$pid"
echo "server stopped: $(tail -1 "$work_dir/stopped.log"); the checker ended after ${took} ms"
held_briefly stopped
[ "$took" -lt 10000 ] || fail "stopped: the player held the program's end"

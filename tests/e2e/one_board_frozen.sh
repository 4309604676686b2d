#!/usr/bin/env bash
# Never two boards for one user on one bus: a second start meets a board that is stopped (SIGSTOP).
# It waits, says after a moment that it waits and for which process, and opens no board of its own.
# Given up after the bus's own timeout, it ends with status 1; when the board is back in time, it
# brings it forward and ends with status 0.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_session_bus
on_failure() { kill -CONT "${first:-0}" 2>/dev/null; }
boards() { xdotool search --onlyvisible --name '^Varnock$' | wc -l; }

"$program" >"$work_dir/first.log" 2>&1 &
first=$!
started_pids+=($first)
[ -n "$(wait_for_window Varnock)" ] || fail "the first board did not appear"
kill -STOP "$first"

# second_start LOG: a second start in the background, logging to LOG; sets second
second_start() {
    "$program" >"$1" 2>&1 &
    second=$!
    started_pids+=($second)
}
# waits_for_first LOG: until LOG says that the start waits for the first board's process
waits_for_first() {
    for _ in $(seq 100); do
        grep -q "running already (process $first) and has not answered yet" "$1" && return 0
        sleep 0.1
    done
    fail "the second start did not say that it waits for process $first: $(cat "$1")"
}

began=$(date +%s)
second_start "$work_dir/second.log"
waits_for_first "$work_dir/second.log"
echo "waiting: $(cat "$work_dir/second.log")"
# Until it gives up, there is one board only.
for _ in $(seq 600); do
    kill -0 "$second" 2>/dev/null || break
    [ "$(boards)" -le 1 ] || fail "a second board opened while the first was stopped"
    sleep 0.1
done
kill -0 "$second" 2>/dev/null && fail "the second start did not give up"
wait "$second"
status=$?
waited=$(($(date +%s) - began))
[ "$status" -eq 1 ] || fail "the second start gave up with status $status"
grep -q "running already (process $first) but did not answer" "$work_dir/second.log" ||
    fail "the second start gave up without saying why: $(cat "$work_dir/second.log")"
[ "$waited" -ge 20 ] || fail "the second start gave up after $waited s, before the bus's own timeout"
echo "gave up after $waited s with status 1: $(tail -1 "$work_dir/second.log")"

# The board is back while a start waits for it: that start ends with status 0, and no board is added.
second_start "$work_dir/third.log"
waits_for_first "$work_dir/third.log"
kill -CONT "$first"
for _ in $(seq 100); do
    kill -0 "$second" 2>/dev/null || break
    sleep 0.1
done
kill -0 "$second" 2>/dev/null && fail "the waiting start did not end once the board was back"
wait "$second"
status=$?
[ "$status" -eq 0 ] || fail "the waiting start ended with status $status: $(cat "$work_dir/third.log")"
[ "$(boards)" -eq 1 ] || fail "there are $(boards) boards"
echo "the board, back, answered the waiting start, which ended with status 0; one board"

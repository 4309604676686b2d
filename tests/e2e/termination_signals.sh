#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP during an alarm (a session ending, kill, a service manager, Ctrl+C, a
# closed terminal) end the program as its close box does: the notification is withdrawn and the
# program ends with status 0. Each signal meets a fresh program whose row 1 has rung.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
mock() { /usr/bin/python3 "$here/notification_mock.py" "$@"; }
on_failure() {
    echo "--- what the notification service received:"
    mock calls
}

start_notification_service body body-markup actions

# wait_for_calls N: until the service has received N calls
wait_for_calls() {
    for _ in $(seq 100); do
        [ "$(mock calls | wc -l)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the notification service received fewer than $1 calls"
}

calls=0
for signal in TERM INT HUP; do
    clock_at "2026-12-22 11:59:50"
    start_faked_program "$program"
    main=$(wait_for_window Varnock)
    [ -n "$main" ] || fail "SIG$signal: the Varnock window did not appear"
    start_row 1 1
    sleep 0.3
    clock_at "2026-12-22 12:01:30"
    [ -n "$(wait_for_window 'Event # 1')" ] || fail "SIG$signal: the alarm dialog did not appear"
    wait_for_calls $((calls + 1))
    id=$(mock calls | grep -c '^Notify')   # the mock numbers its notifications from 1

    kill -"$signal" "$program_pid"
    for _ in $(seq 50); do
        kill -0 "$program_pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$program_pid" 2>/dev/null && fail "SIG$signal: the program did not end"
    wait "$program_pid"
    status=$?
    [ "$status" -eq 0 ] || fail "SIG$signal: the program ended with status $status: $(cat "$work_dir/varnock.log")"
    wait_for_calls $((calls + 2))
    [ "$(mock calls | tail -1)" = "CloseNotification $id" ] || fail "SIG$signal: the notification was not withdrawn"
    calls=$((calls + 2))
    echo "SIG$signal during an alarm: the notification was withdrawn and the program ended with status 0"
done

#!/usr/bin/env bash
# The session bus hangs (its daemon stopped with SIGSTOP) just before the first alarm: the alarm
# dialog still opens, flashes and takes "Acknowledge" at once, and once the bus is back the
# notification is shown and withdrawn.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
mock() { /usr/bin/python3 "$here/notification_mock.py" "$@"; }
bus_pid=$(cat "$work_dir/session-bus.pid")
on_failure() { kill -CONT "$bus_pid"; }

start_notification_service body actions

clock_at "2026-12-22 11:59:50"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"
start_row 1 1
sleep 0.3

kill -STOP "$bus_pid"
clock_at "2026-12-22 12:01:30"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || fail "with the bus hung, the alarm dialog did not appear"
colours=""
for _ in $(seq 12); do
    colours+="$(pixel "$alarm" 6 6) "
    sleep 0.1
done
case $colours in *"srgb(255,0,0)"*) ;; *) fail "with the bus hung, the dialog did not flash: $colours" ;; esac
# "Acknowledge" by its place: a screen reader's bus is found through the session bus, which hangs.
past_alarm_guard
xdotool mousemove --window "$alarm" 76 156 click 1
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^Event # 1$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Event # 1$' >/dev/null && fail "with the bus hung, Acknowledge did not close the dialog"
echo "with the bus hung, the dialog flashed ($colours) and Acknowledge closed it"

kill -CONT "$bus_pid"
for _ in $(seq 100); do
    [ "$(mock calls | wc -l)" -ge 2 ] && break
    sleep 0.1
done
[ "$(mock calls | cut -d' ' -f1 | tr '\n' ' ')" = "Notify CloseNotification " ] ||
    fail "once the bus was back, the notification was not shown and withdrawn: $(mock calls)"
echo "once the bus was back, the notification was shown and withdrawn"

#!/usr/bin/env bash
# A notification service that takes the call and never answers holds nothing up: the alarm dialog
# opens at the expiry, a later expiry rewrites it on time, and Acknowledge closes it, all while the
# service is still stuck on the program's first call.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus

/usr/bin/python3 -m dbusmock org.freedesktop.Notifications /org/freedesktop/Notifications \
    org.freedesktop.Notifications >"$work_dir/mock.log" 2>&1 &
started_pids+=($!)
timeout 10 gdbus wait --session org.freedesktop.Notifications || fail "the mock notification service did not start"
gdbus call --session --dest org.freedesktop.Notifications --object-path /org/freedesktop/Notifications \
    --method org.freedesktop.DBus.Mock.AddMethod '' GetCapabilities '' as 'import time; time.sleep(60); ret = []' \
    >/dev/null || fail "the mock service would not hang"

clock_at "2026-12-22 11:59:50"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"
for k in 1 2; do
    click "Event $k remaining time"
    click --times $k --at upper "Event $k duration"
    click "Event $k start"
done

# seconds_until TITLE: how long after now the window TITLE shows, to a tenth of a second
seconds_until() {
    local began now
    began=$(date +%s.%N)
    for _ in $(seq 50); do
        if xdotool search --onlyvisible --name "^$1\$" >/dev/null; then
            now=$(date +%s.%N)
            awk -v a="$began" -v b="$now" 'BEGIN { printf "%.1f", b - a }'
            return 0
        fi
        sleep 0.1
    done
    echo never
}
clock_at "2026-12-22 12:01:30"
first=$(seconds_until 'Event # 1')
clock_at "2026-12-22 12:02:30"
second=$(seconds_until 'Event # 2')
echo "with the service hung, the dialog opened after $first s and was rewritten after $second s"
for t in "$first" "$second"; do
    awk -v t="$t" 'BEGIN { exit !(t != "never" && t < 2.5) }' || fail "a hung notification service held the alarm up"
done
past_alarm_guard
click --in 'Event # 2' Acknowledge
for _ in $(seq 30); do
    xdotool search --onlyvisible --name '^Event # 2$' >/dev/null || break
    sleep 0.1
done
xdotool search --onlyvisible --name '^Event # 2$' >/dev/null && fail "Acknowledge did not close the dialog"
grep -q GetCapabilities "$work_dir/mock.log" || fail "the program never called the service"
echo "Acknowledge closed the dialog while the service was still stuck"

#!/usr/bin/env bash
# The real program in Europe/Berlin, its clock moved by libfaketime through both changes of the
# clocks in 2027: rows of 30, 60 and 120 minutes ring after their durations in real time, to the
# tick, and show the local time at which they ring (read off the accessibility bus).
set -u
program=$1
here=$(dirname "$0")
. "$here/display.sh"
start_display
fail() { echo "$*"; exit 1; }

faketime_lib=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | head -1)
[ -n "$faketime_lib" ] || fail "libfaketime is not installed"
dbus-daemon --session --fork --address="unix:path=$work_dir/bus" --print-pid >"$work_dir/dbus.pid"
started_pids+=($(cat "$work_dir/dbus.pid"))
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/bus
GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
started_pids+=($!)
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && break
    sleep 0.05
done

# The program starts ten minutes before the first rows are set.
echo "+$(($(date -u -d '2027-03-28 00:40:00' +%s) - $(date +%s)))" >"$work_dir/now"
TZ=Europe/Berlin LD_PRELOAD=$faketime_lib FAKETIME_TIMESTAMP_FILE=$work_dir/now FAKETIME_NO_CACHE=1 \
    DONT_FAKE_MONOTONIC=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$program" >"$work_dir/varnock.log" 2>&1 &
started_pids+=($!)
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the window did not appear"
/usr/bin/python3 "$here/daylight_saving.py" "$work_dir/now" "$main"

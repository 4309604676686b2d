# Sourced after display.sh: start_accessibility_bus starts a private session bus and the
# accessibility bus on it, as a desktop does for its screen reader, and exports the bus address.
# A program started afterwards with QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 shows itself there.
start_accessibility_bus() {
    dbus-daemon --config-file="$(dirname "${BASH_SOURCE[0]}")/session-bus.conf" --fork --address="unix:path=$work_dir/bus" --print-pid >"$work_dir/dbus.pid"
    started_pids+=($(cat "$work_dir/dbus.pid"))
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/bus
    GSETTINGS_BACKEND=memory /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >/dev/null 2>&1 &
    started_pids+=($!)
    for _ in $(seq 100); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner \
            string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true' && return 0
        sleep 0.05
    done
    echo "the accessibility bus did not start"
    return 1
}

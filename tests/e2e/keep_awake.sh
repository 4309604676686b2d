#!/usr/bin/env bash
# The machine kept awake while a row counts down, against a mock desktop portal on the test's own
# session bus and then, with no portal, a mock logind on a system bus of its own: nothing is asked
# while no row counts down, a request is asked with a readable reason when a row starts, replaced
# by one for the row that rings sooner, and released when no row counts down; never two at a time.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus

# A system bus of the test's own, as logind's; nothing installed on the machine starts on it.
dbus-daemon --config-file="$session_tools/session-bus.conf" --fork --address="unix:path=$work_dir/system-bus" \
    --print-pid >"$work_dir/system-bus.pid" || fail "the system bus did not start"
started_pids+=("$(cat "$work_dir/system-bus.pid")")
export DBUS_SYSTEM_BUS_ADDRESS=unix:path=$work_dir/system-bus

# The portal's Inhibit: each request an object of its own until closed, the reasons asked kept in
# turn, and the most requests held at once.
/usr/bin/python3 -m dbusmock org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
    org.freedesktop.portal.Inhibit >"$work_dir/portal.log" 2>&1 &
portal_pid=$!
started_pids+=("$portal_pid")
timeout 10 gdbus wait --session org.freedesktop.portal.Desktop || fail "the mock portal did not start"
portal_object() {
    gdbus call --session --dest org.freedesktop.portal.Desktop --object-path /org/freedesktop/portal/desktop "$@"
}
/usr/bin/python3 - <<'END' || fail "the mock portal took no methods"
import dbus
portal = dbus.Interface(dbus.SessionBus().get_object("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop"),
                        "org.freedesktop.DBus.Mock")
portal.AddMethod("org.freedesktop.portal.Inhibit", "Inhibit", "sua{sv}", "o", """
path = "/org/freedesktop/portal/desktop/request/program/" + args[2]["handle_token"]
self.asked = getattr(self, "asked", []) + ["%d %s" % (args[1], args[2]["reason"])]
self.held = getattr(self, "held", 0) + 1
self.most = max(getattr(self, "most", 0), self.held)
self.AddObject(path, "org.freedesktop.portal.Request", {}, [("Close", "", "",
    "objects['/org/freedesktop/portal/desktop'].held -= 1; self.RemoveObject(self.__dbus_object_path__)")])
ret = dbus.ObjectPath(path)""")
portal.AddMethod("org.freedesktop.portal.Inhibit", "Held", "", "s", """
ret = "%d held, at most %d: %s" % (getattr(self, "held", 0), getattr(self, "most", 0), "; ".join(getattr(self, "asked", [])))""")
END
portal_held() { portal_object --method org.freedesktop.portal.Inhibit.Held | sed -E "s/^\('(.*)',\)$/\1/"; }
on_failure() { echo "the portal: $(portal_held)"; cat "$work_dir/varnock.log"; }

# portal_comes_to TEXT: until the portal's account reads TEXT (a pattern)
portal_comes_to() {
    for _ in $(seq 100); do
        [[ $(portal_held) == $1 ]] && return 0
        sleep 0.1
    done
    return 1
}

start_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"
time='[0-9][0-9]:[0-9][0-9]'
sleep 1
[ "$(portal_held)" = "0 held, at most 0: " ] || fail "the board asked before any row counted down"

start_row 2 30
portal_comes_to "1 held, at most 1: 4 Event 2 rings at $time" || fail "a started row asked nothing of the portal"
echo "a started row asked the portal not to suspend: $(portal_held)"
start_row 5 2
portal_comes_to "1 held, at most 1: 4 Event 2 rings at $time; 4 Event 5 rings at $time" ||
    fail "a row that rings sooner did not replace the request"
start_row 7 40
sleep 1
portal_comes_to "1 held, at most 1: 4 Event 2 *; 4 Event 5 rings at $time" || fail "a row that rings later asked again"
click "Event 5 stop"
click "Event 2 stop"
portal_comes_to "1 held, at most 1: *; 4 Event 7 rings at $time" || fail "the request was not left to the last row"
click "Event 7 stop"
portal_comes_to "0 held, at most 1: *" || fail "the request was held with no row counting down"
echo "replaced for the row that rings first, one at a time, released with the last stop: $(portal_held)"

# Without a portal: logind, for an idle lock that blocks.
kill "$portal_pid"
/usr/bin/python3 -m dbusmock --template logind >"$work_dir/logind.log" 2>&1 &
started_pids+=("$!")
timeout 10 gdbus wait --system org.freedesktop.login1 || fail "the mock logind did not start"
# locks: logind's locks as "WHAT WHO WHY MODE", one a line
locks() {
    gdbus call --system --dest org.freedesktop.login1 --object-path /org/freedesktop/login1 \
        --method org.freedesktop.login1.Manager.ListInhibitors |
        grep -oE "\('[^']*', '[^']*', '[^']*', '[^']*'" | sed -E "s/^\('//; s/', '/ /g; s/'$//"
}
on_failure() { echo "logind: $(locks)"; cat "$work_dir/varnock.log"; }
locks_come_to() {
    for _ in $(seq 100); do
        [[ $(locks) == $1 ]] && return 0
        sleep 0.1
    done
    return 1
}
click "Event 2 start"
locks_come_to "idle Varnock Event 2 rings at $time block" || fail "logind was not asked for an idle lock"
echo "without a portal, logind holds: $(locks)"
click "Event 2 stop"
locks_come_to "" || fail "the lock was held with no row counting down"
click "Event 7 start"
locks_come_to "idle Varnock Event 7 rings at $time block" || fail "logind was not asked again"
kill "$program_pid"
locks_come_to "" || fail "the lock outlived the program"
echo "released with the last stop and with the program"

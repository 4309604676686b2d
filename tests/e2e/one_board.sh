#!/usr/bin/env bash
# One board per user: a second start brings the running board back and ends with status 0, through
# the program's name on the session bus and its org.freedesktop.Application interface. Without a
# session bus every start is a board of its own, as before.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
boards() { xdotool search --onlyvisible --name '^Varnock$' | wc -l; }
viewable() { xwininfo -id "$1" | grep -q IsViewable; }

start_program "$program"
first=$program_pid
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the first board did not appear"
click Hide
sleep 0.5
viewable "$main" && fail "Hide did not minimize the board"

timeout 10 "$program" >"$work_dir/second.log" 2>&1
status=$?
[ "$status" -eq 0 ] || fail "the second start ended with status $status: $(cat "$work_dir/second.log")"
for _ in $(seq 30); do
    viewable "$main" && break
    sleep 0.1
done
viewable "$main" || fail "the second start did not bring the running board back"
[ "$(boards)" -eq 1 ] || fail "there are $(boards) boards after the second start"
kill -0 "$first" || fail "the first board ended"
echo "a second start brought the running board back and ended with status 0"

app() {
    gdbus call --session --dest io.github.varnock.Varnock --object-path /io/github/varnock/Varnock \
        --method "org.freedesktop.Application.$1" "${@:2}" 2>&1
}
[ "$(app Activate '{}')" = "()" ] || fail "Activate failed: $(app Activate '{}')"
[ "$(app Open '[]' '{}')" = "()" ] || fail "Open failed: $(app Open '[]' '{}')"
case $(app ActivateAction "'quit'" '[]' '{}') in
    *InvalidArgs*) ;;
    *) fail "an unknown action was not refused: $(app ActivateAction "'quit'" '[]' '{}')" ;;
esac
echo "org.freedesktop.Application: Activate and Open answer, an unknown action is refused"

start_program DBUS_SESSION_BUS_ADDRESS=unix:path=$work_dir/no-bus "$program"
for _ in $(seq 50); do
    [ "$(boards)" -eq 2 ] && break
    sleep 0.1
done
[ "$(boards)" -eq 2 ] || fail "without a session bus a start did not open a board of its own"
echo "without a session bus a start is a board of its own"

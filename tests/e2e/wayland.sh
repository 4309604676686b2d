#!/usr/bin/env bash
# The whole road of two alarms on a Wayland desktop: the program on Qt's Wayland platform under sway's
# headless back end, with a virtual pointer for the clicks, screenshots by grim, libfaketime moving the
# program's clock on, and a mock notification service on a session bus of the test's own.
#   start, two rows set and started, "Hide", the user on another workspace;
#   the first expiry: the board and the alarm dialog on the user's screen, and the notification;
#   the user on another workspace again, the second expiry rewrites the dialog: the compositor is asked
#   to activate its windows (xdg-activation) and, as configured here, marks them urgent;
#   "Acknowledge": the dialog goes, the board stays on the screen, the notification is withdrawn.
# sway refuses to run as root: as root, the compositor runs as the user varnock-e2e, made if missing.
set -u
program=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/session/session.sh"
unset DISPLAY   # a Wayland desktop alone: the controls are found on it, not on some X server
shots=${VARNOCK_SHOTS:-}
on_failure() {
    echo "--- windows: $(views)"
    [ -f "$work_dir/varnock.log" ] && grep -v 'wl_\|xdg_\|zwp_\|wp_\|zxdg_\|qt_' "$work_dir/varnock.log" | tail -5
}
on_exit() { [ -z "${ptr_fd:-}" ] || exec {ptr_fd}>&-; }

if [ "$(id -u)" -eq 0 ]; then
    bash "$here/test_user.sh" add || fail "cannot make the test user"
    as_user=(runuser -u varnock-e2e --)
else
    as_user=()
fi
start_accessibility_bus   # before the runtime directory is the compositor's user's
chmod 755 "$work_dir"
run_dir=$XDG_RUNTIME_DIR
[ ${#as_user[@]} -gt 0 ] && chown varnock-e2e: "$run_dir"
cat >"$work_dir/sway.conf" <<'CONF'
output HEADLESS-1 resolution 1024x768 position 0 0
focus_on_window_activation urgent
CONF
"${as_user[@]}" env XDG_RUNTIME_DIR="$run_dir" WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    sway -c "$work_dir/sway.conf" >"$work_dir/sway.log" 2>&1 &
started_pids+=($!)
for _ in $(seq 100); do
    socket=$(cd "$run_dir" && ls wayland-? 2>/dev/null | head -1)
    ipc=$(ls "$run_dir"/sway-ipc.* 2>/dev/null | head -1)
    [ -n "$socket" ] && [ -n "$ipc" ] && break
    sleep 0.1
done
[ -n "$socket" ] && [ -n "$ipc" ] || fail "sway did not start: $(tail -5 "$work_dir/sway.log")"
export WAYLAND_DISPLAY=$socket SWAYSOCK=$ipc
screen_grabber=(grim)
views() { swaymsg -t get_tree 2>/dev/null | /usr/bin/python3 "$here/sway_views.py" | tr '\t\n' ' ;'; }
view() { swaymsg -t get_tree | /usr/bin/python3 "$here/sway_views.py" | awk -F'\t' -v n="$1" '$1 == n'; }
shot() { [ -z "$shots" ] || grim "$shots/$1.png"; }

/usr/bin/python3 -m dbusmock --template notification_daemon -p '{"capabilities": "body body-markup actions"}' \
    >"$work_dir/mock.log" 2>&1 &
started_pids+=($!)
timeout 10 gdbus wait --session org.freedesktop.Notifications || fail "the mock notification service did not start"
mock() { /usr/bin/python3 "$here/notification_mock.py" "$@"; }

exec {ptr_fd}> >(/usr/bin/python3 "$here/virtual_pointer.py" 1024 768 >"$work_dir/pointer.log" 2>&1)
for _ in $(seq 50); do
    grep -q ready "$work_dir/pointer.log" && break
    sleep 0.1
done
grep -q ready "$work_dir/pointer.log" || fail "no virtual pointer: $(cat "$work_dir/pointer.log")"
# click [--in TITLE] [--at WHERE] NAME: as session.sh's click, with the virtual pointer, at the
# control's place in its window, and the window's where sway shows it
click() {
    local x y before
    spot --enabled "$@"
    read -r x y < <(view "$spot_title" | awk -F'\t' '{ print $3, $4 }')
    [ -n "$x" ] || fail "no window named $spot_title to click"
    before=$(grep -c ok "$work_dir/pointer.log")
    echo "click $((x + spot_x)) $((y + spot_y))" >&"$ptr_fd"
    for _ in $(seq 50); do
        [ "$(grep -c ok "$work_dir/pointer.log")" -gt "$before" ] && break
        sleep 0.05
    done
    sleep 0.15
}
wait_for_view() {
    for _ in $(seq 100); do
        [ -n "$(view "$1")" ] && return 0
        sleep 0.1
    done
    return 1
}
activations() { grep -c 'xdg_activation_v1@[0-9]*\.activate(' "$work_dir/varnock.log"; }

clock_at "2026-12-22 11:59:50"
at() { clock_at "2026-12-22 $1"; }
start_faked_program QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$program"
wait_for_view Varnock || fail "the board did not appear"
grep -q 'xdg_wm_base' "$work_dir/varnock.log" || fail "the program is not on Qt's Wayland platform"
sleep 0.5
shot wayland-1-start
echo "start: $(views)"

for k in 1 2; do
    click "Event $k remaining time"            # setting mode
    for _ in $(seq "$k"); do
        click --at upper "Event $k duration"   # one minute more
    done
    click "Event $k start"
done
sleep 0.5
shot wayland-2-running
click Hide
sleep 0.5
shot wayland-3-hidden
echo "after Hide: $(views)"
swaymsg -q workspace 2                         # the user turns to something else

at 12:01:30                                    # row 1 expires
wait_for_view 'Event # 1' || fail "the alarm dialog did not appear"
sleep 1
board=$(view Varnock)
dialog=$(view 'Event # 1')
[ "$(cut -f2 <<<"$board")" = 2 ] || fail "the expiry did not bring the board to the user's workspace: $board"
[ "$(cut -f2 <<<"$dialog")" = 2 ] || fail "the alarm dialog is not on the user's workspace: $dialog"
shot wayland-4-expiry
echo "first expiry: $(views) activation requests so far: $(activations)"
mock calls | grep -q "^Notify .*summary='Event # 1'" || fail "no notification for the first expiry"

swaymsg -q workspace 1                         # the user is elsewhere again
asked=$(activations)
at 12:02:30                                    # row 2 expires: the dialog is rewritten
wait_for_view 'Event # 2' || fail "the second expiry did not rewrite the dialog"
for _ in $(seq 30); do
    view 'Event # 2' | grep -q urgent && break
    sleep 0.1
done
[ "$(activations)" -gt "$asked" ] || fail "the second expiry asked the compositor for nothing"
view 'Event # 2' | grep -q urgent || fail "the compositor did not mark the rewritten alarm urgent"
shot wayland-5-rewritten-elsewhere
echo "second expiry, user elsewhere: $(views) activation requests: $asked before, $(activations) after"
mock calls | grep -q "^Notify .*replaces=1 .*summary='Event # 2'" || fail "the notification was not replaced"

swaymsg -q workspace 2                         # the user follows the urgent mark
sleep 0.3
past_alarm_guard
click --in 'Event # 2' Acknowledge
for _ in $(seq 30); do
    [ -z "$(view 'Event # 2')" ] && break
    sleep 0.1
done
[ -z "$(view 'Event # 2')" ] || fail "Acknowledge did not close the alarm dialog"
[ -n "$(view Varnock)" ] || fail "no board on the screen after Acknowledge"
[ "$(cut -f2 <<<"$(view Varnock)")" = 2 ] || fail "the board is not where the user is after Acknowledge"
sleep 0.3
shot wayland-6-acknowledged
echo "after Acknowledge: $(views)"
mock calls | grep -q '^CloseNotification 1$' || fail "Acknowledge did not withdraw the notification"
echo "the alarm reached the user on Wayland and Acknowledge ended it"

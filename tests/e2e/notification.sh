#!/usr/bin/env bash
# The alarm as a desktop notification, sent to a mock notification service on the test's own session
# bus: what is sent (the details escaped, since the service reads markup in the body; the icon and
# desktop entry; critical urgency; no sound of its own; Acknowledge and Cancel), that a later expiry
# replaces it, that its actions do what the dialog's buttons do, that its default action brings the
# board back, that the ringing alarm closed by the service after it is posted again, and that
# answering in the dialog withdraws it. libfaketime moves the program's clock on.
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

clock_at "2026-12-22 11:59:50"
at() { clock_at "2026-12-22 $1"; }
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"

# wait_for_calls N: until the service has received N calls of ours
wait_for_calls() {
    for _ in $(seq 100); do
        [ "$(mock calls | wc -l)" -ge "$1" ] && return 0
        sleep 0.1
    done
    fail "the notification service received fewer than $1 calls"
}
call() { mock calls | sed -n "${1}p"; }
dialog_gone() {
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Event # [0-9]+$' >/dev/null || return 0
        sleep 0.1
    done
    return 1
}
# blinking K: whether row K's remaining-time cell turns red within a second and a half
blinking() {
    spot --at left+2 "Event $1 remaining time"   # left of the cell's text
    for _ in $(seq 8); do
        [ "$(pixel "$spot_window" "$spot_x" "$spot_y")" = "srgb(255,0,0)" ] && return 0
        sleep 0.15
    done
    return 1
}

# Row 1 has a description that looks like markup.
click "Event 1 description"
editor=$(wait_for_window 'Description for Event 1')
[ -n "$editor" ] || fail "the description dialog did not open"
xdotool windowactivate --sync "$editor" type --delay 10 'Tea & <b>cake</b>'
xdotool key Tab type --delay 10 'Pour <i>now</i> & "enjoy"'
click --in 'Description for Event 1' OK
sleep 0.3
for k in 1 2 3 4; do
    start_row "$k" "$k"
    sleep 0.3
done

at 12:01:30   # row 1 expires
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || fail "the alarm dialog did not appear"
wait_for_calls 1
expected="Notify app=Varnock replaces=0 icon=io.github.varnock.Varnock summary='Tea & <b>cake</b>'"
expected+=" body='Pour &lt;i&gt;now&lt;/i&gt; &amp; &quot;enjoy&quot;' actions=default,Show,acknowledge,Acknowledge,cancel,Cancel"
expected+=" hints=desktop-entry=io.github.varnock.Varnock,resident=1,suppress-sound=1,urgency=2 timeout=0"
[ "$(call 1)" = "$expected" ] || fail "the first notification was not as expected: $(call 1)"
echo "sent: $(call 1)"

at 12:02:30   # row 2 expires: the same notification shows it
wait_for_calls 2
case $(call 2) in
    "Notify app=Varnock replaces=1 icon=io.github.varnock.Varnock summary='Event # 2' body='No Description for this Event' "*) ;;
    *) fail "the second expiry did not replace the notification: $(call 2)" ;;
esac
echo "replaced: $(call 2)"

mock invoke 1 acknowledge
dialog_gone || fail "Acknowledge in the notification did not close the alarm dialog"
wait_for_calls 3
[ "$(call 3)" = "CloseNotification 1" ] || fail "the answered notification was not withdrawn: $(call 3)"
blinking 2 || fail "after Acknowledge in the notification row 2 no longer flashes"
echo "Acknowledge in the notification closed the dialog and withdrew it; row 2 still flashes"

at 12:03:30   # row 3 expires: a new notification
wait_for_calls 4
case $(call 4) in
    "Notify app=Varnock replaces=0 icon=io.github.varnock.Varnock summary='Event # 3' "*) ;;
    *) fail "the third expiry did not notify anew: $(call 4)" ;;
esac
mock invoke 2 cancel
dialog_gone || fail "Cancel in the notification did not close the alarm dialog"
wait_for_calls 5
[ "$(call 5)" = "CloseNotification 2" ] || fail "the cancelled notification was not withdrawn: $(call 5)"
blinking 3 && fail "Cancel in the notification did not free row 3"
echo "Cancel in the notification closed the dialog, freed row 3 and withdrew it"

at 12:04:30   # row 4 expires; the board is minimized, and the notification's default action brings it back
wait_for_calls 6
alarm=$(wait_for_window 'Event # 4')
[ -n "$alarm" ] || fail "the alarm dialog for row 4 did not appear"
xdotool windowminimize --sync "$main"
mock invoke 3 default
for _ in $(seq 30); do
    xwininfo -id "$main" | grep -q IsViewable && break
    sleep 0.1
done
xwininfo -id "$main" | grep -q IsViewable || fail "the notification's default action did not bring the board back"
xwininfo -id "$alarm" | grep -q IsViewable || fail "the notification's default action lost the alarm dialog"
sleep 1
/usr/bin/import -window root "$work_dir/screen.png"
[ -z "${VARNOCK_SHOTS:-}" ] || cp "$work_dir/screen.png" "$VARNOCK_SHOTS/notification-default-action.png"
# A service that keeps nothing after an action closes it: the ringing alarm is posted again.
mock close 3 3
wait_for_calls 7
case $(call 7) in
    "Notify app=Varnock replaces=0 icon=io.github.varnock.Varnock summary='Event # 4' "*" actions=default,Show,acknowledge,Acknowledge,cancel,Cancel "*) ;;
    *) fail "the alarm closed after its default action was not posted again: $(call 7)" ;;
esac
past_alarm_guard
click --in 'Event # 4' Acknowledge   # in the dialog
dialog_gone || fail "Acknowledge in the dialog did not close it"
wait_for_calls 8
[ "$(call 8)" = "CloseNotification 4" ] || fail "Acknowledge in the dialog did not withdraw the notification: $(call 8)"
echo "the default action brought the board back; closed, the alarm was posted again; Acknowledge in the dialog withdrew it"

#!/usr/bin/env bash
# The dialogs on a Wayland desktop stay above the board, as far as Wayland lets a program ask for it:
# after one click on the board, a click on a dialog's button still reaches the dialog. The alarm
# dialog is tried with the board shown and with the board minimized, which the expiry must bring
# back; the description dialog has no task-bar entry on kwin (GNOME Shell has no task bar).
# usage: wayland_dialogs.sh PROGRAM DESKTOP    (gnome-wayland or kwin-wayland)
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=${VARNOCK_SHOTS:+$VARNOCK_SHOTS/$desktop-wayland-dialogs-failed.png}
look() { [ -z "${VARNOCK_SHOTS:-}" ] || shot "wayland-dialogs-$1"; }
gone() { ! has_window "$1"; }

# click_board_beside WINDOW: one click on the board where the window WINDOW does not cover it: on
# its title bar, or else on the Clear of a free row (which changes nothing); the board's controls are
# read afresh, as the board may have been mapped anew
click_board_beside() {
    local bx by bw dx dy dw dh spots x y
    IFS=$'\t' read -r _ _ _ _ bx by bw _ < <(window Varnock)
    IFS=$'\t' read -r _ _ _ _ dx dy dw dh < <(window "$1")
    spots="$((bx + bw / 2)) $((by + 12))
$(controls Varnock "Event 10 clear" | awk -F'\t' '$1 ~ /^Event ([3-9]|10) clear$/ { print int($2 + $4 / 2), int($3 + $5 / 2) }')"
    while read -r x y; do
        if [ "$x" -lt "$dx" ] || [ "$x" -ge $((dx + dw)) ] || [ "$y" -lt "$dy" ] || [ "$y" -ge $((dy + dh)) ]; then
            click "$x" "$y"
            sleep 1
            return
        fi
    done <<<"$spots"
    fail "$1 covers the board's title bar and every free row's Clear"
}
# answered WINDOW BUTTON WHAT: a click on the button of the window closes the window, or the test
# fails saying WHAT
answered() {
    past_alarm_guard
    press "$1" "$2"
    until_true 5 gone "$1" || fail "$3: a click on its $2 did not reach it"
}
in_task_bar() {
    kwin_script "workspace.clientList().filter(c => c.caption === \"$1\").forEach(c => say(!c.skipTaskbar));"
}

start_desktop "$desktop"
start_board
start_row 1 1
set_clock 12:01:30
wait_window 'Event # 1' 20 || fail "no alarm dialog with the board shown"
sleep 1
look expiry-board-shown
if [ "$desktop" = kwin-wayland ]; then
    [ "$(in_task_bar 'Event # 1')" = true ] || fail "the alarm dialog has no task-bar entry"
fi
click_board_beside 'Event # 1'
look board-clicked-shown
say "the alarm dialog after one click on the board"
answered 'Event # 1' Acknowledge "one click on the board hid the alarm dialog"
sleep 1

start_row 2 1
minimize Varnock
[ "$(field Varnock 2)" = true ] || fail "the desktop did not minimize the board"
set_clock 12:03:30
wait_window 'Event # 2' 20 || fail "no alarm dialog with the board minimized"
until_prints 10 false field Varnock 2 || fail "an expiry left the board minimized"
sleep 1
look expiry-board-minimized
say "an expiry with the board minimized"
click_board_beside 'Event # 2'
look board-clicked-minimized
answered 'Event # 2' Acknowledge "the alarm dialog of a minimized board is not above the board it brought back"
sleep 1

board_cells=$(controls Varnock "Event 3 description") || fail "no rows on the board"    # it may have moved
at_control "Event 3 description"
wait_window 'Description for Event 3' 20 || fail "no description dialog"
sleep 1
if [ "$desktop" = kwin-wayland ]; then
    [ "$(in_task_bar 'Description for Event 3')" = false ] || fail "the description dialog has a task-bar entry"
    [ "$(in_task_bar Varnock)" = true ] || fail "the board has no task-bar entry"
fi
click_board_beside 'Description for Event 3'
look description
answered 'Description for Event 3' Cancel "one click on the board hid the description dialog"
echo "both dialogs stayed above the board on $desktop; an expiry brought the minimized board back"

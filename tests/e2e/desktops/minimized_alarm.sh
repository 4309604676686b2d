#!/usr/bin/env bash
# A minimized alarm dialog comes back: the desktop minimizes it (as its minimize button does), and
# the next expiry brings it back above the board; minimized again, a second start does.
# usage: minimized_alarm.sh PROGRAM [DESKTOP...]   exits 1 with what it saw where one does not
set -u
program=$(realpath "$1")
shift
status=0
[ $# -gt 0 ] || set -- openbox kwin-x11 kwin-wayland
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        failed_shot=$shots/$desktop-minimized-alarm-failed.png
        # back WINDOW: the alarm dialog, titled WINDOW, is shown and above the board
        back() { [ "$(field "$1" 2)" = false ] && above "$1" Varnock; }
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        start_row 1 1
        start_row 2 2
        set_clock 12:01:30
        wait_window 'Event # 1' 20 || fail "no alarm dialog"
        sleep 1
        minimize 'Event # 1'
        until_prints 5 true field 'Event # 1' 2 || fail "the desktop did not minimize the alarm dialog"
        say "the alarm dialog minimized by the desktop"
        shot minimized-1
        set_clock 12:02:30
        wait_window 'Event # 2' 20 || fail "the alarm dialog never showed row 2"
        until_true 5 back 'Event # 2' || fail "row 2 expired: the alarm dialog stayed minimized or under the board"
        say "row 2 expired: the alarm dialog is back"
        shot minimized-2-second-expiry
        minimize 'Event # 2'
        until_prints 5 true field 'Event # 2' 2 || fail "the desktop did not minimize the alarm dialog again"
        launch_program "$program"
        until_true 10 back 'Event # 2' || fail "a second start: the alarm dialog stayed minimized or under the board"
        say "a second start: the alarm dialog is back"
        shot minimized-3-second-start
    ) || status=1
done
exit $status

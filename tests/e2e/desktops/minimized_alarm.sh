#!/usr/bin/env bash
# Shows whether a minimized alarm dialog comes back: the desktop minimizes it (as its minimize
# button does), then a second row expires.
# usage: minimized_alarm.sh PROGRAM [DESKTOP...]
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-gnome-wayland gnome-x11 kwin-x11 kwin-wayland xfwm4 openbox}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        start_row 1 1
        start_row 2 2
        set_clock 12:01:30
        wait_window 'Event # 1' 20 || fail "no alarm dialog"
        sleep 1
        minimize 'Event # 1'
        say "the alarm dialog minimized by the desktop"
        shot minimized-1
        set_clock 12:02:30
        until_true 20 has_window 'Event # 2' || echo "the dialog never showed row 2"
        sleep 2
        say "row 2 expired: the dialog is minimized: $(field 'Event # 2' 2)"
        shot minimized-2-second-expiry
    )
done

#!/usr/bin/env bash
# Shows whether Alt+F4 closes the description dialog, typed while the dialog has the focus.
# usage: alt_f4.sh PROGRAM [DESKTOP...]
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-kwin-x11 kwin-wayland gnome-wayland gnome-x11 xfwm4 openbox}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        at_control "Event 1 description"
        wait_window 'Description for Event 1' 20 || fail "no description dialog"
        until_true 5 test "$(field 'Description for Event 1' 3)" = true
        say "the description dialog, focused: $(field 'Description for Event 1' 3)"
        key Alt+F4
        sleep 1.5
        if has_window 'Description for Event 1'; then dialog=open; else dialog=closed; fi
        say "after Alt+F4 the description dialog is $dialog"
        shot alt-f4
    )
done

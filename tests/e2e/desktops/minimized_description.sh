#!/usr/bin/env bash
# Shows what minimizing the description dialog does: the desktop minimizes it (as its minimize
# button does); then the user clicks the board, and row 1's description cell again.
# usage: minimized_description.sh PROGRAM [DESKTOP...]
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
        at_control "Event 1 description"
        wait_window 'Description for Event 1' 20 || fail "no description dialog"
        sleep 1
        say "the description dialog open"
        minimize 'Description for Event 1'
        sleep 1
        say "the description dialog minimized by the desktop"
        shot description-1-minimized
        if [ "$(field Varnock 2)" = false ]; then
            at_control "Event 2 description"
            sleep 1
            say "a click on row 2's description cell"
            shot description-2-board-clicked
        fi
    )
done

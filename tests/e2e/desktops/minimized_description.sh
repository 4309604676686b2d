#!/usr/bin/env bash
# A minimized description dialog comes back at once, above the board, and leaves the board
# where it was: the desktop minimizes the dialog (as its minimize button does). Wayland tells a
# program nothing of a minimize: there the dialog comes back at the next click on a description cell.
# usage: minimized_description.sh PROGRAM [DESKTOP...]   exits 1 with what it saw where one does not
set -u
program=$(realpath "$1")
shift
status=0
[ $# -gt 0 ] || set -- openbox kwin-x11 kwin-wayland
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        failed_shot=$shots/$desktop-minimized-description-failed.png
        dialog='Description for Event 1'
        back() { [ "$(field "$dialog" 2)" = false ] && [ "$(field Varnock 2)" = false ] && above "$dialog" Varnock; }
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        at_control "Event 1 description"
        wait_window "$dialog" 20 || fail "no description dialog"
        sleep 1
        say "the description dialog open"
        minimize "$dialog"
        sleep 1
        case $desktop in *-wayland) at_control "Event 1 description" ;; esac
        until_true 5 back || fail "the description dialog minimized by the desktop: it or the board stayed minimized, or the board is above it"
        say "the description dialog minimized by the desktop: both are back"
        shot description-1-minimized
    ) || status=1
done
exit $status

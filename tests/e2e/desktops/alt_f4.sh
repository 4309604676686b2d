#!/usr/bin/env bash
# Alt+F4, typed while the description dialog has the focus, closes the dialog and leaves the board.
# usage: alt_f4.sh PROGRAM [DESKTOP...]   exits 1 with what it saw where it does not
set -u
program=$(realpath "$1")
shift
status=0
[ $# -gt 0 ] || set -- kwin-x11 gnome-x11
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        failed_shot=$shots/$desktop-alt-f4-failed.png
        dialog='Description for Event 1'
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        at_control "Event 1 description"
        wait_window "$dialog" 20 || fail "no description dialog"
        until_prints 5 true field "$dialog" 3 || fail "the description dialog did not take the focus"
        say "the description dialog, focused"
        key Alt+F4
        until_true 5 eval '! has_window "$dialog"' || fail "after Alt+F4 the description dialog is still open"
        has_window Varnock || fail "Alt+F4 closed the board too"
        say "after Alt+F4 the description dialog is closed"
        shot alt-f4
    ) || status=1
done
exit $status

#!/usr/bin/env bash
# "Hide" minimizes the board, and the next expiry brings it back; where the board is an X11
# window the minimize function in its _MOTIF_WM_HINTS (functions: bit 0 all, bit 3 minimize) is
# shown too.
# usage: hide.sh PROGRAM [DESKTOP...]   exits 1 with what it saw where Hide or the expiry does not
#        (program_platform=xcb on a Wayland desktop: Xwayland)
set -u
program=$(realpath "$1")
shift
status=0
[ $# -gt 0 ] || set -- gnome-x11 gnome-wayland
for desktop in "$@"; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop (the program on ${program_platform:-its default platform})"
        start_desktop "$desktop"
        failed_shot=$shots/$desktop-$program_platform-hide-failed.png
        start_board
        if [ "$program_platform" = xcb ]; then
            id=$(x11_client Varnock)
            echo "the board's _MOTIF_WM_HINTS: $(as_desktop xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')"
        fi
        start_row 1 1
        at_control Hide
        until_prints 5 true field Varnock 2 || fail "after Hide the board is not minimized"
        say "after Hide: the board is minimized"
        shot "$program_platform-hide-1"
        set_clock 12:01:30
        wait_window 'Event # 1' 20 || fail "no alarm dialog"
        until_prints 5 false field Varnock 2 || fail "row 1 expired: the board stayed minimized"
        say "row 1 expired: the board is back"
        shot "$program_platform-hide-2-expiry"
    ) || status=1
done
exit $status

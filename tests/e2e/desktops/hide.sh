#!/usr/bin/env bash
# Shows what "Hide" does: the board's state after a click on it, and the minimize function in its
# _MOTIF_WM_HINTS (functions: bit 0 all, bit 3 minimize) where it is an X11 window.
# usage: hide.sh PROGRAM [DESKTOP...]   (program_platform=xcb on a Wayland desktop: Xwayland)
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-gnome-wayland gnome-x11 kwin-x11 kwin-wayland xfwm4 openbox}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop (the program on ${program_platform:-its default platform})"
        start_desktop "$desktop"
        start_board
        if [ "$program_platform" = xcb ]; then
            id=$(x11_client Varnock)
            echo "the board's _MOTIF_WM_HINTS: $(as_desktop xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')"
        fi
        at_control Hide
        sleep 1.5
        say "after Hide: the board is minimized: $(field Varnock 2)"
        shot hide-1
    )
done

#!/usr/bin/env bash
# Shows what a second start does (on GNOME launched as the Shell launches it from its overview):
# once with the board behind another program's window, once with the board minimized.
# usage: second_start.sh PROGRAM [DESKTOP...]
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-gnome-wayland gnome-x11 kwin-x11 kwin-wayland xfwm4 openbox}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        echo "== $desktop"
        start_desktop "$desktop"
        launch_as_desktop=1
        start_board
        start_editor
        say "the board behind the editor (the top of the stack last)"
        launch_program "$program"
        sleep 3
        say "a second start: the board focused: $(field Varnock 3), on top: $(windows | grep -v '^gnome-shell	' | tail -1 | cut -f1)"
        shot second-start-1-behind
        minimize Varnock
        start_editor
        launch_program "$program"
        sleep 3
        say "a second start with the board minimized: minimized: $(field Varnock 2), focused: $(field Varnock 3)"
        [ -f "$work_dir/launches" ] && sed 's/^/    the Shell launched it with: /' "$work_dir/launches"
        shot second-start-2-minimized
    )
done

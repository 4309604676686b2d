#!/usr/bin/env bash
# Shows whether keys typed for another window answer an alarm: the user types into an editor, the
# alarm's dialog opens, and a Space goes where the desktop sends it.
# usage: keys_to_alarm.sh PROGRAM [DESKTOP...]   (xfwm4 runs with its focus-stealing prevention on)
set -u
program=$(realpath "$1")
shift
for desktop in "${@:-gnome-wayland gnome-x11 kwin-x11 kwin-wayland xfwm4 openbox}"; do
    for desktop in $desktop; do
        (
            xfwm4_settings="/general/prevent_focus_stealing bool true"
            . "$(dirname "$0")/desktop.sh"
            . "$desktops_dir/faults.sh"
            echo "== $desktop"
            start_desktop "$desktop"
            start_board
            start_row 1 1
            start_editor
            key a
            until_true 3 test "$(typed)" -ge 1
            echo "an 'a' typed before the expiry reached the editor: $(typed) piece(s) of text"
            set_clock 12:01:30
            wait_window 'Event # 1' 20 || fail "no alarm dialog"
            sleep 1
            say "the expiry; focused: $(windows | awk -F'\t' '$3 == "true" { print $1 }')"
            shot keys-1-expiry
            before=$(typed)
            key space
            sleep 1.5
            if has_window 'Event # 1'; then dialog=open; else dialog=gone; fi
            say "a Space typed for the editor: the editor got $(($(typed) - before)) piece(s) of text; the alarm dialog is $dialog"
            shot keys-2-space
        )
    done
done

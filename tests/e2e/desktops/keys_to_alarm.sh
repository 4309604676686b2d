#!/usr/bin/env bash
# Keys typed for another window never answer an alarm: the user types into an editor, the alarm's
# dialog opens while a Space is on its way, and another Space follows once the dialog has been on the
# screen for a while, the user still not looking. Both reach the editor, the dialog stays open and
# asks for attention; a click on its Acknowledge, once it can be seen, answers it. Once with the board
# on the screen, once with it hidden by its "Hide", which keeps the board's focus.
# usage: keys_to_alarm.sh PROGRAM DESKTOP   (xfwm4 runs with its focus-stealing prevention on)
set -u
program=$(realpath "$1")
desktop=$2
xfwm4_settings="/general/prevent_focus_stealing bool true"
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-keys-failed.png

start_desktop "$desktop"
start_board
start_row 1 1
start_row 2 5   # far enough that row 1 is answered first, however slow the machine
start_editor
key a
until_true 3 eval '[ "$(typed)" -ge 1 ]' || fail "an 'a' typed before the expiry did not reach the editor"

# ROW BOARD: row ROW expires with the board BOARD (shown or minimized), the user typing in the editor
keys_at_expiry() {
    local title="Event # $1" before
    wait_window "$title" 20 || fail "no alarm dialog for row $1"
    before=$(typed)
    key space   # as the dialog maps
    sleep 2     # long past the moment in which the dialog's buttons take no input
    key space
    sleep 1
    say "row $1 expired with the board $2, two Spaces typed for the editor; focused: $(focused)"
    shot "keys-board-$2"
    has_window "$title" || fail "with the board $2 a Space typed for the editor answered the alarm"
    # A Wayland compositor gives the new dialog the keyboard whatever it asks, and has no attention
    # mark to ask for: there the Spaces go to the dialog, which answers neither.
    case $desktop in *-wayland) ;; *)
        [ "$(typed)" -eq $((before + 2)) ] ||
            fail "with the board $2 the editor got $(($(typed) - before)) of the two Spaces typed for it"
        [ "$(focused)" = Editor ] || fail "with the board $2 the keyboard went to $(focused), not the editor"
        # mutter marks a window that asks for attention only while another covers some of it
        [ "$(field "$title" 4)" = true ] || [ "$(field Varnock 4)" = true ] ||
            { [ "$desktop" = gnome-x11 ] && in_full_view "$title"; } || fail "the alarm does not ask for attention"
        ;;
    esac

    restore "$title"   # the user turns to the alarm, as from its notice or the task bar
    acknowledge "$title"
    has_window Varnock || fail "the board went with the alarm"
}

set_clock 12:01:30
keys_at_expiry 1 shown
restore Varnock   # the user turns to the board, which the editor may cover (xfwm4 left it under the editor)
at_control Hide   # the board minimized, the keyboard's focus left on its Hide
until_prints 5 true field Varnock 2 || fail "after Hide the board is not minimized"
read -r _ _ _ _ x y w h < <(window Editor)
click $((x + w / 2)) $((y + h / 2))   # the user goes back to typing
until_prints 5 Editor focused || fail "the editor did not take the focus back"
set_clock 12:05:30
keys_at_expiry 2 minimized
case $desktop in
*-wayland) echo "on $desktop the Spaces typed at each expiry answered nothing; Acknowledge answered the alarm" ;;
*) echo "on $desktop the Spaces typed at each expiry went to the editor; the alarm asked for attention, and Acknowledge answered it" ;;
esac

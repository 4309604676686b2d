#!/usr/bin/env bash
# Keys typed for another window never answer an alarm: the user types into an editor, the alarm's
# dialog opens while a Space is on its way, and another Space follows once the dialog has been on the
# screen for a while, the user still not looking. Both reach the editor, the dialog stays open and
# asks for attention; a click on its Acknowledge, once it can be seen, answers it.
# usage: keys_to_alarm.sh DESKTOP PROGRAM   (xfwm4 runs with its focus-stealing prevention on)
set -u
desktop=$1
program=$(realpath "$2")
xfwm4_settings="/general/prevent_focus_stealing bool true"
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-keys-failed.png
focused() { windows | awk -F'\t' '$3 == "true" { print $1 }'; }

start_desktop "$desktop"
start_board
start_row 1 1
start_editor
key a
until_true 3 test "$(typed)" -ge 1 || fail "an 'a' typed before the expiry did not reach the editor"

set_clock 12:01:30
wait_window 'Event # 1' 20 || fail "no alarm dialog"
before=$(typed)
key space   # as the dialog maps
sleep 2     # long past the moment in which the dialog's buttons take no input
key space
sleep 1
say "two Spaces typed for the editor at the expiry; focused: $(focused)"
shot keys-spaces
has_window 'Event # 1' || fail "a Space typed for the editor answered the alarm"
[ "$(typed)" -eq $((before + 2)) ] || fail "the editor got $(($(typed) - before)) of the two Spaces typed for it"
[ "$(focused)" = Editor ] || fail "the keyboard went to $(focused), not the editor"
[ "$(field 'Event # 1' 4)" = true ] || [ "$(field Varnock 4)" = true ] || fail "the alarm does not ask for attention"

restore 'Event # 1'   # the user turns to the alarm, as from its notice or the task bar
press 'Event # 1' Acknowledge
until_true 5 test -z "$(window 'Event # 1')" || fail "a click on Acknowledge did not answer the alarm"
has_window Varnock || fail "the board went with the alarm"
echo "on $desktop two Spaces typed at the expiry went to the editor; the alarm asked for attention, and Acknowledge answered it"

#!/usr/bin/env bash
# "Hide" minimizes the board, the user goes on working in another program, and the next expiry
# brings the board back, with the alarm dialog above it, while the other program keeps the
# keyboard: the Spaces typed there as the windows come back, and once they are on the screen,
# reach the editor, neither the board's focused button (its Hide) nor the alarm, which takes the
# keyboard once the user turns to it.
# usage: hide_elsewhere.sh PROGRAM DESKTOP   (xfwm4 runs with its own default settings)
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-hide-elsewhere-failed.png
focused() { windows | awk -F'\t' '$3 == "true" { print $1 }'; }

start_desktop "$desktop"
start_board
start_row 1 1
at_control Hide
until_prints 5 true field Varnock 2 || fail "after Hide the board is not minimized"
start_editor
key a
until_true 3 eval '[ "$(typed)" -ge 1 ]' || fail "an 'a' typed before the expiry did not reach the editor"
set_clock 12:01:30
wait_window 'Event # 1' 20 || fail "no alarm dialog"
before=$(typed)
key space   # as the windows come back
sleep 2     # long past the moment in which the dialog's buttons take no input
key space
sleep 1
say "row 1 expired with the board hidden, two Spaces typed for the editor; focused: $(focused)"
shot hide-elsewhere
[ "$(typed)" -eq $((before + 2)) ] || fail "the editor got $(($(typed) - before)) of the two Spaces typed for it"
[ "$(focused)" = Editor ] || fail "the keyboard went to $(focused), not the editor"
has_window 'Event # 1' || fail "a Space typed for the editor answered the alarm"
until_prints 5 false field Varnock 2 || fail "row 1 expired with the user in another program: the board stayed minimized"
until_true 5 above 'Event # 1' Varnock || fail "the board came back above the alarm dialog"
flashing 'Event # 1' || fail "the alarm dialog is not on the screen"
restore 'Event # 1'   # the user turns to the alarm, as from its notice or the task bar
until_prints 5 true field 'Event # 1' 3 || fail "the alarm dialog does not take the keyboard when the user turns to it"
press 'Event # 1' Acknowledge
until_true 5 test -z "$(window 'Event # 1')" || fail "a click on Acknowledge did not answer the alarm"
echo "on $desktop the board came back from Hide at the expiry, the alarm above it, the editor keeping the keyboard"

#!/usr/bin/env bash
# "Hide" minimizes the board, the user goes on working in another program, and the next expiry
# brings the board back, with the alarm dialog above it, while the other program keeps the
# keyboard.
# usage: hide_elsewhere.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-hide-elsewhere-failed.png

start_desktop "$desktop"
start_board
start_row 1 1
at_control Hide
until_prints 5 true field Varnock 2 || fail "after Hide the board is not minimized"
start_editor
set_clock 12:01:30
wait_window 'Event # 1' 20 || fail "no alarm dialog"
until_prints 5 false field Varnock 2 || fail "row 1 expired with the user in another program: the board stayed minimized"
until_true 5 above 'Event # 1' Varnock || fail "the board came back above the alarm dialog"
flashing 'Event # 1' || fail "the alarm dialog is not on the screen"
say "row 1 expired: the board is back, the alarm dialog above it"
shot hide-elsewhere
before=$(typed)
key a
until_true 3 eval '[ "$(typed)" -gt "$before" ]' || fail "the keyboard left the editor"
[ "$(field Editor 3)" = true ] || fail "the keyboard went to another window"
echo "on $desktop the board came back from Hide at the expiry, the editor keeping the keyboard"

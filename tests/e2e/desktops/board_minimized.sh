#!/usr/bin/env bash
# A ringing alarm stays on the screen whatever happens to the board: the desktop minimizes the board
# (as kwin's Meta+PgDown does), and the alarm dialog stays, flashing and answerable.
# usage: board_minimized.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-board-minimized-failed.png

start_desktop "$desktop"
start_board
start_row 1 1
set_clock 12:01:30
wait_window 'Event # 1' 20 || fail "no alarm dialog"
sleep 1
minimize Varnock
until_prints 5 true field Varnock 2 || fail "the desktop did not minimize the board"
sleep 1
[ "$(field 'Event # 1' 2)" = false ] || fail "the alarm dialog was minimized with the board"
flashing 'Event # 1' || fail "the alarm dialog is not on the screen"
say "the board minimized: the alarm dialog stays"
shot board-minimized
past_alarm_guard
press 'Event # 1' Acknowledge
until_true 5 eval '! has_window "Event # 1"' || fail "a click on Acknowledge did not answer the alarm"
echo "on $desktop the alarm dialog stayed on the screen while the board was minimized, and answered"

#!/usr/bin/env bash
# An alarm opens where it hides neither the description dialog that the user has open nor the
# board's rows: the cells that say which row rang and how each stands. The user is typing a
# description for row 2 when row 1 rings.
# usage: alarm_place.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-place-failed.png
# covers NAME X Y W H: the frame of the window titled NAME overlaps that rectangle
covers() {
    window "$1" | awk -F'\t' -v x="$2" -v y="$3" -v w="$4" -v h="$5" \
        '{ exit !($5 < x + w && x < $5 + $7 && $6 < y + h && y < $6 + $8) }'
}

start_desktop "$desktop"
start_board
start_row 1 1
at_control "Event 2 description"
wait_window "Description for Event 2" 10 || fail "no description dialog"
key T
key e
key a
set_clock 12:01:30
wait_window "Event # 1" 20 || fail "no alarm dialog"
sleep 1
say "row 1 rang while the description dialog was open"
shot place
IFS=$'\t' read -r _ _ _ _ dx dy dw dh < <(window "Description for Event 2")
covers "Event # 1" "$dx" "$dy" "$dw" "$dh" && fail "the alarm covers the description dialog"
while IFS=$'\t' read -r name x y w h; do
    case $name in *" description" | *" remaining time" | *" finish time") ;; *) continue ;; esac
    covers "Event # 1" "$x" "$y" "$w" "$h" && fail "the alarm covers the board's cell $name"
done <<<"$board_cells"
IFS=$'\t' read -r _ _ _ _ x y w h < <(window "Event # 1")
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1280 ] && [ $((y + h)) -le 800 ] ||
    fail "the alarm is not wholly on the screen"
past_alarm_guard
press "Event # 1" Acknowledge
until_true 5 eval '! has_window "Event # 1"' || fail "Acknowledge did not answer the alarm"
has_window "Description for Event 2" || fail "the description dialog went with the alarm"
echo "on $desktop the alarm opened clear of the description dialog and of the board's rows"

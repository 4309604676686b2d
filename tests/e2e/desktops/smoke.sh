#!/usr/bin/env bash
# The board on one of the desktops people run: it starts there, shows its ten rows (as a screen
# reader finds them), and a click on row 1's remaining-time cell turns that cell yellow.
# usage: smoke.sh PROGRAM DESKTOP    (DESKTOP as start_desktop takes it)
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
failed_shot=${VARNOCK_SHOTS:+$VARNOCK_SHOTS/smoke-$desktop-failed.png}
start_desktop "$desktop"
launch_as_desktop=1 launch_program "$program"
wait_window Varnock 30 || fail "the board did not appear on $desktop: $(tail -3 "$work_dir/varnock.log" 2>/dev/null)"

names=()
for row in $(seq 10); do
    names+=("Event $row remaining time")
done
cells=$(controls Varnock "${names[@]}") || fail "the board's ten rows are not all there"
echo "the ten rows' remaining-time cells: $(cut -f1 <<<"$cells" | grep -c 'remaining time$')"

read -r x y < <(centre Varnock "Event 1 remaining time")
[ -n "${x:-}" ] || fail "no position for row 1's remaining-time cell"
before=$(pixel "$x" "$y")
click "$x" "$y"
until_prints 10 "srgb(255,255,0)" pixel "$x" "$y"
after=$(pixel "$x" "$y")
[ -n "${VARNOCK_SHOTS:-}" ] && cp "$work_dir/pixel.png" "$VARNOCK_SHOTS/smoke-$desktop.png"
echo "row 1's remaining-time cell at $x,$y on $desktop: $before before the click, $after after"
[ "$after" = "srgb(255,255,0)" ] || fail "the click did not turn the cell yellow"

#!/usr/bin/env bash
# The real program under a real X server: a click on row 1's remaining-time cell turns it yellow.
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_accessibility_bus

start_program "$program"
window=$(wait_for_window Varnock)
[ -n "$window" ] || fail "the Varnock window did not appear: $(cat "$work_dir/varnock.log")"

spot "Event 1 remaining time"
before=$(pixel "$spot_window" "$spot_x" "$spot_y")
xdotool mousemove --window "$spot_window" "$spot_x" "$spot_y" click 1
for _ in $(seq 40); do
    after=$(pixel "$spot_window" "$spot_x" "$spot_y")
    [ "$after" = "srgb(255,255,0)" ] && break
    sleep 0.05
done
echo "before the click: $before; after: $after"
[ "$after" = "srgb(255,255,0)" ] || fail "the click did not turn the cell yellow"

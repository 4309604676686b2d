#!/usr/bin/env bash
# The real program under a real X server: a click on row 1's remaining-time cell turns it yellow.
set -u
program=$1
. "$(dirname "$0")/display.sh"
start_display

"$program" >"$work_dir/varnock.log" 2>&1 &
started_pids+=($!)
window=$(wait_for_window Varnock)
[ -n "$window" ] || { echo "the Varnock window did not appear"; cat "$work_dir/varnock.log"; exit 1; }

# Row 1's remaining-time cell: 1800..2775 twips across, 600..855 down; 15 twips to a pixel.
x=152 y=48
before=$(pixel "$window" "$x" "$y")
xdotool mousemove --window "$window" "$x" "$y" click 1
for _ in $(seq 40); do
    after=$(pixel "$window" "$x" "$y")
    [ "$after" = "srgb(255,255,0)" ] && break
    sleep 0.05
done
echo "before the click: $before; after: $after"
[ "$after" = "srgb(255,255,0)" ] || { cp "$work_dir/shot.png" /tmp/varnock-click-failed.png; exit 1; }

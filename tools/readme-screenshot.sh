#!/usr/bin/env bash
# tools/readme-screenshot.sh [PROGRAM] [FILE]: the README's picture of the board in use (three rows
# described and counting down, one set, one ringing) with its alarm, under Xvfb and openbox, the clock
# moved by libfaketime. Written to resources/screenshot.png unless a file is given.
set -euo pipefail
program=$(realpath "${1:-build/app/varnock}")
file=$(realpath "${2:-resources/screenshot.png}")
. "$(dirname "$0")/session/session.sh"
start_display
start_window_manager
start_accessibility_bus   # the controls are found by their names there

settle_click() { click "$@"; sleep 0.25; }
describe() {   # row, short text, expanded text
    settle_click "Event $1 description"
    wait_for_window "Description for Event $1" >/dev/null
    xdotool type --delay 15 "$2"
    xdotool key Tab
    xdotool type --delay 15 "$3"
    click --in "Description for Event $1" OK
    sleep 0.3
}
set_minutes() {   # row, minutes
    settle_click "Event $1 remaining time"
    for _ in $(seq "$2"); do click --at upper "Event $1 duration"; done
    sleep 0.25
}

clock_at "2026-12-22 11:58:10"
start_faked_program "$program"
main=$(wait_for_window Varnock)
xdotool windowmove "$main" 0 0
sleep 0.3
describe 1 "Tea" "Green tea, two minutes"
set_minutes 1 2
settle_click "Event 1 start"
describe 2 "Pasta" "Drain it and keep a cup of the water"
set_minutes 2 9
settle_click "Event 2 start"
describe 3 "Call the garage" "About the winter tyres"
set_minutes 3 25
settle_click "Event 3 start"
describe 4 "Stand up and stretch" ""
set_minutes 4 5
clock_at "2026-12-22 12:00:20"
alarm=$(wait_for_window 'Event # 1')
xdotool windowmove "$alarm" 330 60
sleep 1.1
/usr/bin/import -window root -crop 618x304+0+0 +repage -strip "$file"
echo "$file"
kill "$program_pid"
wait "$program_pid" 2>/dev/null || true

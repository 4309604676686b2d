#!/usr/bin/env bash
# Turning to the program while its alarm waits unseen brings the user to the alarm, not to the board:
# the user types in an editor, the alarm opens without the keyboard, and the user turns to the
# program by Alt+Tab, by the board's task-bar entry and by a click on the board. Each time the alarm
# dialog gets the keyboard, and a Space answers the alarm instead of pressing a button of the board.
# usage: turn_to_alarm.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-turn-failed.png

start_desktop "$desktop"
start_board
start_row 1 1
start_row 2 2
start_row 3 3
start_editor
# The editor at the left, where it leaves the board's rows to be clicked
case $desktop in gnome-*) ;; *) as_desktop xdotool windowmove "$(x11_client Editor)" 20 40 && sleep 0.5 ;; esac

# ROW WAY: row ROW expires with the user in the editor, who then turns to the program by WAY
turn_to_alarm() {
    local title="Event # $1"
    wait_window "$title" 20 || fail "no alarm dialog for row $1"
    sleep 1.5   # the alarm is seen ringing, past its first second
    [ "$(focused)" = Editor ] || fail "row $1's alarm took the keyboard from the editor: $(focused) has it"
    case $2 in
    Alt+Tab)
        local before
        before=$(typed)
        key Alt+Tab
        # Now and then on a loaded machine openbox lets the chord through to the window that has the
        # keyboard: the editor types a tab and keeps the keyboard. The user presses it again.
        sleep 1
        if [ "$(focused)" = Editor ] && [ "$(typed)" -gt "$before" ]; then
            echo "    (Alt+Tab reached the editor, not the window manager: pressed again)"
            key Alt+Tab
        fi ;;
    task-bar) restore Varnock ;;    # the board activated, as from its task-bar entry
    click) at_control "Event 10 finish time" ;;
    esac
    until_prints 5 "$title" focused || fail "after $2 the keyboard went to '$(focused)', not to the alarm"
    say "row $1 expired with the user in the editor; after $2 the alarm has the keyboard"
    shot "turn-$2"
    key space
    until_true 5 eval '! has_window "$title"' || fail "a Space after $2 did not answer the alarm"
    [ "$(field Varnock 2)" = false ] || fail "the board went with the alarm"
    # back to the editor for the next alarm, by a click on its right edge, clear of the board
    read -r _ _ _ _ x y w h < <(window Editor)
    click $((x + w - 20)) $((y + h / 2))
    until_prints 5 Editor focused || fail "the editor did not take the keyboard back"
}

set_clock 12:01:30
turn_to_alarm 1 Alt+Tab
set_clock 12:02:30
turn_to_alarm 2 task-bar
set_clock 12:03:30
turn_to_alarm 3 click
echo "on $desktop turning to the program by Alt+Tab, the task bar and a click on the board gave the alarm the keyboard each time"

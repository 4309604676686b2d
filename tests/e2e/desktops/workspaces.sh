#!/usr/bin/env bash
# The alarm and the way to it are on the workspace where the user is: the board stays on the first
# workspace while the user works in another program on the second, and an expiry there brings the
# alarm dialog and the board to the user's, where the user turns to them with Alt+Tab. (GNOME
# numbers its workspaces afresh when one is left empty: a window is looked for on the editor's.)
# usage: workspaces.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
kwinrc_settings="Desktops Number 2"
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-workspaces-failed.png
current() { as_desktop xprop -root _NET_CURRENT_DESKTOP | sed 's/.* = //'; }
workspace_of() { as_desktop xprop -id "$(x11_client "$1")" _NET_WM_DESKTOP | sed 's/.* = //'; }
# with_user TITLE: the window titled TITLE is on the workspace shown, the editor's (or on every one)
with_user() {
    local at
    at=$(workspace_of "$1")
    [ "$(workspace_of Editor)" = "$(current)" ] && { [ "$at" = "$(current)" ] || [ "$at" = 4294967295 ]; }
}
go_to() {
    as_desktop xdotool set_desktop "$1"
    until_prints 5 "$1" current || fail "the desktop did not go to workspace $1"
}

start_desktop "$desktop"
start_board
start_row 1 1
go_to 1
start_editor
[ "$(workspace_of Editor)" != "$(workspace_of Varnock)" ] || fail "the editor did not open on a workspace of its own"

# an_expiry ROW: row ROW has expired with the user in the editor, away from the board
an_expiry() {
    local title="Event # $1"
    wait_window "$title" 20 || fail "no alarm dialog for row $1"
    until_true 5 with_user "$title" || fail "the alarm dialog is not on the user's workspace"
    until_true 5 with_user Varnock || fail "the board is not on the user's workspace"
    flashing "$title" || fail "the alarm dialog is not on the screen"
    say "row $1 expired: the alarm dialog and the board are on the user's workspace"
    shot "workspaces-$1"
}
set_clock 12:01:30
an_expiry 1
key Alt+Tab   # the user turns to the program
sleep 1
say "Alt+Tab"
[ "$(workspace_of Editor)" = "$(current)" ] || fail "Alt+Tab led to another workspace"
case "$(windows | awk -F'\t' '$3 == "true" { print $1 }')" in
"Event # 1" | Varnock) ;;
*) fail "Alt+Tab did not lead to the program" ;;
esac
past_alarm_guard
press 'Event # 1' Acknowledge
until_true 5 eval '! has_window "Event # 1"' || fail "a click on Acknowledge did not answer the alarm"

echo "on $desktop the alarm and the board came to the user's workspace at the expiry, and Alt+Tab led to them there"

#!/usr/bin/env bash
# The alarm opens on top while the user works in another program's large window, which keeps the
# keyboard: once over a maximized editor, once over a fullscreen one. Where no window may go above a
# fullscreen one without the keyboard (the desktops in $under_fullscreen), the alarm asks for
# attention instead and the editor keeps the keyboard. Each alarm is answered by a click on its
# Acknowledge once it can be seen.
# usage: alarm_above.sh PROGRAM DESKTOP
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=$shots/$desktop-above-failed.png
under_fullscreen=" kwin-x11 openbox "

# shown TITLE: the alarm dialog titled TITLE is on top of the editor, not minimized, and flashing
shown() { [ "$(field "$1" 2)" = false ] && above "$1" Editor && flashing "$1"; }
# an_alarm ROW STATE: row ROW expires with the user typing in an editor in STATE (maximized or
# fullscreen); the alarm is on top (or asks for attention where it cannot be), the keys stay the
# editor's, and the alarm is answered
an_alarm() {
    local title="Event # $1" before
    [ -z "${editor_pid:-}" ] || kill -TERM -- "-$editor_pid" 2>/dev/null
    start_editor "--$2"
    editor_pid=$spawned_pid
    until_prints 5 true field Editor 3 || fail "the $2 editor did not take the keyboard"
    set_clock "$3"
    wait_window "$title" 20 || fail "no alarm dialog for row $1"
    if [ "$2" = fullscreen ] && [[ $under_fullscreen == *" $desktop "* ]]; then
        sleep 2
        say "row $1 expired over the $2 editor (which $desktop lets no window above without the keyboard)"
        [ "$(field "$title" 4)" = true ] || [ "$(field Varnock 4)" = true ] || fail "the alarm under the $2 editor asks for no attention"
    else
        until_true 5 shown "$title" || fail "row $1 expired: the alarm dialog is not on top of the $2 editor"
        say "row $1 expired: the alarm is on top of the $2 editor"
    fi
    shot "above-$2"
    before=$(typed)
    key a
    until_true 3 eval '[ "$(typed)" -gt "$before" ]' || fail "over the $2 editor the keyboard left the editor"
    [ "$(field Editor 3)" = true ] || fail "over the $2 editor the keyboard went to another window"
    kill -TERM -- "-$editor_pid"
    until_true 5 eval '! has_window Editor' || fail "the editor did not go"
    past_alarm_guard
    acknowledge "$title"
}

start_desktop "$desktop"
start_board
start_row 1 1
start_row 2 5   # far enough that row 1 is answered first, however slow the machine
an_alarm 1 maximized 12:01:30
an_alarm 2 fullscreen 12:06:00
echo "on $desktop the alarm opened on top of a maximized editor$([[ $under_fullscreen == *" $desktop "* ]] &&
    echo ", and under a fullscreen one asked for attention" || echo " and of a fullscreen one"), the editor keeping the keyboard"

#!/usr/bin/env bash
# A second start brings the running board forward, focused and on top, wherever it was: covered by
# another program's window, and minimized. On GNOME the program is launched as the Shell launches it
# from its overview (a startup id, no activation token), and the launch's startup sequence ends with
# the second start. On the other X11 desktops the board is brought from behind the window by a start
# with a startup id that carries the time of the click, as their launchers give, and back from
# minimized by one as from a terminal. On kwin's Wayland, which lets only a start with an activation
# token take the focus, it is started from the other program's window (Ctrl+Return there), which asks
# kwin for a token for it.
# usage: second_start.sh PROGRAM DESKTOP    (DESKTOP as start_desktop takes it; screenshots of each
# step go to $VARNOCK_SHOTS when it is set)
set -u
program=$(realpath "$1")
desktop=$2
. "$(dirname "$0")/desktop.sh"
. "$desktops_dir/faults.sh"
failed_shot=${VARNOCK_SHOTS:+$VARNOCK_SHOTS/$desktop-second-start-failed.png}
step_shot() { [ -z "${VARNOCK_SHOTS:-}" ] || shot "second-start-$1"; }
yellow="srgb(255,255,0)"

# cover NAME: the editor moved and grown over the whole of the window titled NAME
cover() {
    local x y w h
    read -r _ _ _ _ x y w h < <(window "$1")
    x=$((x > 40 ? x - 40 : 0)) y=$((y > 40 ? y - 40 : 0)) w=$((w + 80)) h=$((h + 80))
    case $desktop in
    gnome-*) shell_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === 'Editor')
        .forEach(w => w.move_resize_frame(true, $x, $y, $w, $h)); ''" >/dev/null ;;
    kwin-*) kwin_script "workspace.clientList().filter(c => c.caption === 'Editor')
        .forEach(c => c.frameGeometry = { x: $x, y: $y, width: $w, height: $h });" >/dev/null ;;
    *) as_desktop xdotool search --name '^Editor$' windowsize "$w" "$h" windowmove "$x" "$y" ;;
    esac
}
covered() {
    local bx by bw bh ex ey ew eh
    read -r _ _ _ _ bx by bw bh < <(window Varnock)
    read -r _ _ _ _ ex ey ew eh < <(window Editor)
    [ "$ex" -le "$bx" ] && [ "$ey" -le "$by" ] && [ $((ex + ew)) -ge $((bx + bw)) ] && [ $((ey + eh)) -ge $((by + bh)) ]
}
# The launches that the Shell shows as under way (a busy pointer, until each ends)
startup_sequences='imports.gi.Shell.WindowTracker.get_default().get_startup_sequences()'
topmost() { windows | grep -v '^gnome-shell	' | tail -1 | cut -f1; }
in_front() { [ "$(field Varnock 3)" = true ] && [ "$(topmost)" = Varnock ]; }
# x_time: the X server's time now, as a click now would carry it
x_time() {
    as_desktop /usr/bin/python3 -c 'from Xlib import X, display
screen = display.Display()
window = screen.screen().root.create_window(0, 0, 1, 1, 0, 0, event_mask=X.PropertyChangeMask)
window.change_property(screen.intern_atom("VARNOCK_TIME"), screen.intern_atom("STRING"), 8, b"")
while (event := screen.next_event()).type != X.PropertyNotify:
    pass
print(event.time)'
}
# second_start WHERE SHOT COMMAND...: starts the program again with COMMAND and checks that the
# board came forward
second_start() {
    local launches_before boards
    launches_before=$(grep -c . "$work_dir/launches" 2>/dev/null)
    "${@:3}"
    until_true 15 in_front
    boards=$(windows | grep -c '^Varnock	')
    say "after a second start with the board $1: focused $(field Varnock 3), on top: $(topmost)"
    [ -f "$work_dir/launches" ] && sed -n "$((launches_before + 1)),\$s/^/    launched with: /p" "$work_dir/launches"
    step_shot "$2"
    [ "$boards" = 1 ] || fail "a second start with the board $1 left $boards boards"
    in_front || fail "a second start did not bring the board $1 forward (focused and on top)"
    # What the screen shows: the board's yellow cell, over the editor's white (where the board is
    # now: on Wayland a minimized board comes back as a window mapped afresh, which the desktop
    # places anew).
    read -r cell_x cell_y < <(centre Varnock "Event 1 remaining time")
    [ "$(pixel "$cell_x" "$cell_y")" = "$yellow" ] ||
        fail "a second start with the board $1: the screen shows $(pixel "$cell_x" "$cell_y") where the board's yellow cell is"
    if [ "${desktop%-*}" = gnome ]; then
        # The launch is over once the board has come forward; the Shell shows a busy pointer until then.
        until_true 5 shell_is "String($startup_sequences.length)" 0 ||
            fail "the second start's launch was never ended: $(shell_eval "$startup_sequences.map(s => s.get_id()).join(' ')")"
    fi
}

start_desktop "$desktop"
launch_as_desktop=1
start_board
# Row 1's remaining-time cell turns yellow on a click: the board's mark on the screen.
at_control "Event 1 remaining time"
read -r cell_x cell_y < <(centre Varnock "Event 1 remaining time")
until_prints 5 "$yellow" pixel "$cell_x" "$cell_y" || fail "row 1's cell did not turn yellow"

# The editor that starts the program again, where a start needs a token
launcher=()
[ "$desktop" = kwin-wayland ] && launcher=("$program")
start_editor "${launcher[@]}"
cover Varnock
until_true 5 covered || fail "the editor does not cover the board"
say "the board behind the editor"
step_shot 1-covered
[ "$(pixel "$cell_x" "$cell_y")" != "$yellow" ] || fail "the board shows through the editor"
case $desktop in
kwin-wayland) start_again=(key Control+Return) ;;
gnome-*) start_again=(launch_program "$program") ;;
*)
    startup_id=varnock-e2e/second-start_TIME$(x_time) || fail "no time from the X server"
    echo "launched with: DESKTOP_STARTUP_ID=$startup_id"
    start_again=(launch_program "$program" DESKTOP_STARTUP_ID="$startup_id")
    ;;
esac
second_start "behind the editor" 2-after-covered "${start_again[@]}"

minimize Varnock
start_editor "${launcher[@]}"
until_prints 5 true field Varnock 2 || fail "the board was not minimized"
say "the board minimized"
[ "$desktop" = kwin-wayland ] || start_again=(launch_program "$program")
second_start minimized 3-after-minimized "${start_again[@]}"
[ "$(field Varnock 2)" = false ] || fail "the board is still minimized"

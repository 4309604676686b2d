# Sourced after desktop.sh by the scripts that show the faults seen on the desktops: the board on
# a clock of the script's own, rows set and started through their accessible names, another
# program's window to type into, and the desktop's own ways to minimize and to look.
shots=${VARNOCK_SHOTS:-${TMPDIR:-/tmp}/varnock-desktop-shots}
mkdir -p "$shots"
# shot NAME: a screenshot, kept as $shots/DESKTOP-NAME.png
shot() { screenshot "$shots/$desktop-$1.png" && echo "    (screenshot $shots/$desktop-$1.png)"; }
# say WHAT: a line of what was seen, with the windows as the desktop has them
say() {
    echo "$*"
    windows | grep -v '^gnome-shell	' | sed 's/^/    /'
}

# focused: the title of the window that has the keyboard
focused() { windows | awk -F'\t' '$3 == "true" { print $1 }'; }

# start_board [NAME=VALUE ...]: the program on a clock at 11:59:50, the board shown
start_board() {
    set_clock 11:59:50
    launch_program "$program" "$@"
    wait_window Varnock 30 || fail "the board did not appear"
    board_cells=$(controls Varnock "Event 1 remaining time" "Event 10 clear") || fail "no rows on the board"
}
# at_control NAME [DX DY]: a click on the board's control NAME, at DX, DY from its top-left corner
# (its centre when not given)
at_control() {
    local x y w h
    read -r x y w h < <(awk -F'\t' -v n="$1" '$1 == n { print $2, $3, $4, $5 }' <<<"$board_cells")
    [ -n "${x:-}" ] || fail "no control named $1"
    click $((x + ${2:-$((w / 2))})) $((y + ${3:-$((h / 2))}))
    sleep 0.2
}
# start_row ROW MINUTES: setting mode, that many minutes more, started
start_row() {
    at_control "Event $1 remaining time"
    for _ in $(seq "$2"); do
        at_control "Event $1 duration" 8 4
    done
    at_control "Event $1 start"
}
# press WINDOW BUTTON: a click on the button named BUTTON of the window titled WINDOW
press() {
    local x y
    read -r x y < <(centre "$1" "$2")
    [ -n "${x:-}" ] || fail "no button $2 in $1"
    click "$x" "$y"
}
# acknowledge TITLE: a click on the Acknowledge of the alarm titled TITLE, and a second one where the
# first did not answer it within 3 s. On loaded machines a first click did nothing: on GNOME X11 on a
# ready, focused dialog, on GNOME Wayland on one whose buttons had shown as not ready a moment
# before (the keys typed at it start that second again). A user whose click does nothing clicks
# again; what the tests guard is that the alarm is there to be answered, so the second click is
# allowed, and said.
acknowledge() {
    local alarm=$1   # by name: until_true's eval has positional parameters of its own
    press "$alarm" Acknowledge
    if ! until_true 3 eval '! has_window "$alarm"'; then
        say "a first click on Acknowledge did not answer the alarm: clicking again"
        past_alarm_guard
        press "$alarm" Acknowledge
    fi
    until_true 5 eval '! has_window "$alarm"' || fail "a click on Acknowledge did not answer the alarm"
}

# minimize NAME: the desktop minimizes the window titled NAME, as its minimize button does
minimize() {
    case $desktop in
    gnome-*) shell_eval "global.get_window_actors().map(a => a.meta_window)
        .filter(w => w.get_title() === \"$1\")
        .forEach(w => w.minimize()); ''" >/dev/null ;;
    kwin-*) kwin_script "workspace.clientList().filter(c => c.caption === \"$1\").forEach(c => c.minimized = true);" >/dev/null ;;
    *) as_desktop xdotool windowminimize "$(x11_client "$1")" ;;    # not the leader of the same title
    esac
    sleep 0.5
}

# start_editor [PROGRAM]: another program's window, focused, to type into (Ctrl+Return there starts
# PROGRAM from it); its log editor.log
start_editor() {
    spawn editor.log /usr/bin/python3 "$desktops_dir/editor.py" "$@"
    wait_window Editor 20 || fail "the editor did not appear: $(cat "$work_dir/editor.log")"
    local x y w h
    read -r _ _ _ _ x y w h < <(window Editor)
    click $((x + w / 2)) $((y + h / 2))
    until_prints 5 true field Editor 3 || echo "the editor did not take the focus"
}
typed() { grep -c '^typed' "$work_dir/editor.log"; }
# restore NAME: the user brings the minimized window titled NAME back, as from the task bar
restore() {
    case $desktop in
    gnome-*) shell_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === \"$1\")
        .forEach(w => w.activate(global.get_current_time())); ''" >/dev/null ;;
    kwin-*) kwin_script "workspace.clientList().filter(c => c.caption === \"$1\")
        .forEach(c => { c.minimized = false; workspace.activeClient = c; });" >/dev/null ;;
    *) as_desktop xdotool windowactivate "$(x11_client "$1")" ;;    # not the leader of the same title
    esac
    sleep 0.5
}
# in_full_view NAME: no window stacked above the one titled NAME covers any of it
in_full_view() {
    windows | awk -F'\t' -v name="$1" '
        $1 == name { found = 1; x = $5; y = $6; r = $5 + $7; b = $6 + $8; next }
        found && $5 < r && x < $5 + $7 && $6 < b && y < $6 + $8 { covered = 1 }
        END { exit !(found && !covered) }'
}
# above NAME OTHER: the window titled NAME is stacked above the one titled OTHER
above() {
    windows | awk -F'\t' -v a="$1" -v b="$2" '$1 == a { at = NR } $1 == b { bt = NR } END { exit !(at && bt && at > bt) }'
}
# flashing TITLE: the screen shows the flashing background of the alarm dialog titled TITLE beside
# its Acknowledge: no other window covers it
flashing() {
    local x y
    read -r x y < <(controls "$1" Acknowledge | awk -F'\t' '$1 == "Acknowledge" { print $2, $3 }')
    [ -n "${x:-}" ] || return 1
    for _ in $(seq 10); do   # red every other 400 ms: looked at after uneven pauses, never in step with it
        [ "$(pixel $((x - 4)) $((y + 4)))" = "srgb(255,0,0)" ] && return 0
        sleep "0.$((RANDOM % 4))"
    done
    return 1
}

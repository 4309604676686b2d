#!/usr/bin/env bash
# Shows the program's dialogs on a Wayland desktop: where the alarm dialog opens against the board,
# what one click on the board does to it, and whether the description dialog has a task-bar entry.
# usage: wayland_dialogs.sh PROGRAM [DESKTOP...]   (gnome-wayland, kwin-wayland)
set -u
program=$(realpath "$1")
shift
for desktop in ${@:-gnome-wayland kwin-wayland}; do
    (
        . "$(dirname "$0")/desktop.sh"
        . "$desktops_dir/faults.sh"
        # overlap A B: whether the frames of the windows titled A and B overlap
        overlap() {
            awk -F'\t' -v a="$1" -v b="$2" '$1 == a { ax = $5; ay = $6; aw = $7; ah = $8 } $1 == b { bx = $5; by = $6; bw = $7; bh = $8 }
                END { print (ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah) ? "overlap" : "do not overlap" }' < <(windows)
        }
        in_task_bar() {
            case $desktop in
            gnome-*) shell_eval "global.get_window_actors().map(a => a.meta_window).filter(w => w.get_title() === \"$1\")
                .map(w => String(!w.is_skip_taskbar())).join(\"\")" ;;
            kwin-*) kwin_script "workspace.clientList().filter(c => c.caption === \"$1\").forEach(c => say(!c.skipTaskbar));" ;;
            esac
        }
        echo "== $desktop"
        start_desktop "$desktop"
        start_board
        start_row 1 1
        for board_state in shown minimized; do
            [ "$board_state" = minimized ] && { start_row 2 1; minimize Varnock; set_clock 12:03:30; }
            [ "$board_state" = shown ] && set_clock 12:01:30
            wait_window "Event # $([ "$board_state" = shown ] && echo 1 || echo 2)" 20 ||
                fail "no alarm dialog"
            title="Event # $([ "$board_state" = shown ] && echo 1 || echo 2)"
            sleep 1.5
            say "an expiry with the board $board_state: the alarm dialog and the board $(overlap Varnock "$title")"
            shot "wayland-dialogs-expiry-board-$board_state"
            if [ "$board_state" = minimized ]; then
                restore Varnock
                say "the user brings the board back: the alarm dialog and the board $(overlap Varnock "$title")"
            fi
            at_control "Event 10 clear" 2 2
            sleep 1
            say "one click on the board (row 10's Clear): the top of the stack is $(windows | grep -v '^gnome-shell	' | tail -1 | cut -f1)"
            shot "wayland-dialogs-board-clicked-$board_state"
            restore "$title"    # the user finds the dialog again to answer it
            past_alarm_guard
            press "$title" Acknowledge
            sleep 1
        done
        at_control "Event 3 description"
        wait_window 'Description for Event 3' 20 || fail "no description dialog"
        sleep 1
        echo "the description dialog has a task-bar entry: $(in_task_bar 'Description for Event 3'); the board: $(in_task_bar Varnock)"
        shot wayland-dialogs-description
    )
done

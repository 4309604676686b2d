#!/usr/bin/env bash
# The board has no minimize button, but it can be minimized: its _MOTIF_WM_HINTS keep the minimize
# function (mutter refuses to minimize a window without it, "Hide" and Super+H included) and leave the
# minimize button out of the decorations. Qt writes those hints afresh when it maps a window: they
# must hold from the first show, and after "Hide" and a restore. Likewise the description dialog has
# no close button but keeps the close function, so that Alt+F4 cancels it (kwin refuses Alt+F4 to a
# window without it).
set -u
program=$1
unset QT_QPA_PLATFORM   # a real X server, whatever the caller runs on
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus

# hints_hold WHEN: functions move, close and minimize, the decorations without a minimize button
hints_hold() {
    local hints flags functions decorations
    hints=$(xprop -id "$main" _MOTIF_WM_HINTS)
    IFS=', ' read -r flags functions decorations _ <<<"$(sed 's/.*= //' <<<"$hints")"
    (( flags & 1 && flags & 2 )) || fail "$1 the hints give no functions and decorations: $hints"
    (( functions & 1 )) && fail "$1 the functions are given as those left out: $hints"
    (( functions & 8 )) || fail "$1 the board cannot be minimized: $hints"
    (( functions & 4 && functions & 32 )) || fail "$1 the board cannot be moved or closed: $hints"
    (( decorations & 32 )) && fail "$1 the board has a minimize button: $hints"
    echo "$1: $hints"
}

start_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"
hints_hold "at the start"

click Hide
until_true 5 bash -c "! xwininfo -id $main | grep -q IsViewable" || fail "Hide did not minimize the board"
timeout 10 "$program" >"$work_dir/second.log" 2>&1 || fail "the second start failed: $(cat "$work_dir/second.log")"
until_true 5 bash -c "xwininfo -id $main | grep -q IsViewable" || fail "a second start did not bring the board back"
hints_hold "after Hide and a restore"

click "Event 1 description"
dialog=$(wait_for_window "Description for Event 1")
[ -n "$dialog" ] || fail "the description dialog did not appear"
sleep 0.3
hints=$(xprop -id "$dialog" _MOTIF_WM_HINTS)
IFS=', ' read -r flags functions decorations _ <<<"$(sed 's/.*= //' <<<"$hints")"
(( flags & 1 )) || fail "the description dialog's hints give no functions: $hints"
(( functions & 1 )) && fail "the description dialog's functions are given as those left out: $hints"
(( functions & 32 )) || fail "the description dialog cannot be closed by the window manager: $hints"
echo "the description dialog: $hints"

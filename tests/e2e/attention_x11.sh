#!/usr/bin/env bash
# An alarm asks for the user's attention on X11, as a window manager and task bar read it: while it
# rings, the board, when the user is not in it, carries _NET_WM_STATE_DEMANDS_ATTENTION, and not the
# urgency hint beside it, of which GNOME would make a second notice; once it is answered, no mark, and
# the window manager is still there. The user is busy in another window when the
# alarm goes off. The sound plays as a stream named "Alarm" of the application "Varnock".
set -u
program=$1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_window_manager
start_accessibility_bus
start_sound_server
shot() { [ -z "${VARNOCK_SHOTS:-}" ] || /usr/bin/import -window root "$VARNOCK_SHOTS/$1.png"; }
demands_attention() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_DEMANDS_ATTENTION; }
urgent() { xprop -id "$1" WM_HINTS | grep -q "urgency hint bit is set"; }
asks() { demands_attention "$1" && ! urgent "$1"; }
clock_at "2026-12-22 11:59:50"
start_faked_program "$program"
main=$(wait_for_window Varnock)
[ -n "$main" ] || fail "the Varnock window did not appear"

# Row 1 set to one minute and started, the board hidden; the user turns to another program.
start_row 1 1
click Hide
# A program that stamps its windows with the time of the user's last input (_NET_WM_USER_TIME), as
# toolkits do: without it openbox lets any window take the focus from it.
/usr/bin/python3 "$(dirname "$0")/desktops/editor.py" >/dev/null 2>&1 &
started_pids+=($!)
busy=$(wait_for_window Editor)
[ -n "$busy" ] || fail "the other program's window did not appear"
xdotool windowmove --sync "$busy" 0 0   # clear of the board and the dialog
xdotool mousemove --window "$busy" 50 50 click 1
sleep 0.3
asks "$main" && fail "the board asks for attention before any alarm"

clock_at "2026-12-22 12:01:00"
alarm=$(wait_for_window 'Event # 1')
[ -n "$alarm" ] || fail "the alarm dialog did not appear"
until_true 3 asks "$main" || fail "the board does not ask for attention during the alarm:
$(xprop -id "$main" _NET_WM_STATE WM_HINTS)"
echo "during the alarm the board asks: $(xprop -id "$main" _NET_WM_STATE)"
shot attention-x11-alarm

# The user turns back to the other program. The board goes on asking; the dialog, which every answer
# closes, asks nothing under openbox, which would crash when it closed.
xdotool windowactivate --sync "$busy"
sleep 0.5
asks "$main" || fail "the board no longer asks for attention with the user elsewhere"
demands_attention "$alarm" && fail "the alarm dialog asks for attention under openbox"
echo "with the user elsewhere the board asks: $(xprop -id "$main" _NET_WM_STATE)"
shot attention-x11-user-elsewhere

streams=$(pactl list sink-inputs)
grep -q 'application.name = "Varnock"' <<<"$streams" || fail "the sound stream is not Varnock's: $streams"
grep -q 'media.name = "Alarm"' <<<"$streams" || fail "the sound stream is not named Alarm: $streams"
echo "the sound server shows: $(grep -E 'application.name|media.name|media.role' <<<"$streams" | tr -s ' \t\n' ' ')"

past_alarm_guard
click --in 'Event # 1' Acknowledge
until_true 3 bash -c "! xwininfo -id $alarm 2>/dev/null | grep -q IsViewable" || fail "Acknowledge did not close the dialog"
until_true 3 bash -c "! xprop -id $main _NET_WM_STATE | grep -q DEMANDS_ATTENTION" ||
    fail "the board still demands attention after Acknowledge"
xwininfo -id "$main" | grep -q IsViewable || fail "the board is not on the screen after Acknowledge"
manager=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '{ print $NF }')
xprop -id "$manager" _NET_WM_NAME >/dev/null 2>&1 || fail "the window manager did not survive Acknowledge"
echo "after Acknowledge the board asks no more: $(xprop -id "$main" _NET_WM_STATE)"
shot attention-x11-acknowledged

#!/usr/bin/env bash
# Answering an alarm silences a long alarm.wav at once, in the real program: "Acknowledge", "Cancel",
# the alarm dialog's close box and closing the main window each end the sound at the sink.
set -u
program=$1
keep_going=1
. "$(dirname "$0")/../../tools/session/session.sh"
start_display
start_accessibility_bus
start_sound_server

mkdir -p "$work_dir/program"
cp "$program" "$work_dir/program/varnock"
sox -n -r 44100 -b 16 -c 1 "$work_dir/program/alarm.wav" synth 120 sine 660 gain -6   # two minutes
clock_at "2026-12-22 12:00:00"
start_faked_program "$work_dir/program/varnock"
main=$(wait_for_window Varnock)
[ -n "$main" ] || { fail "the window did not appear"; exit 1; }

# close_box WINDOW: what a window manager's close box does, WM_DELETE_WINDOW; prints when it was sent
close_box() {
    /usr/bin/python3 - "$1" <<'PY'
import sys, time
from Xlib import X, display, protocol
d = display.Display()
w = d.create_resource_object("window", int(sys.argv[1]))
protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
event = protocol.event.ClientMessage(window=w, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
sent = time.time()
w.send_event(event)
d.sync()
print(f"{sent:.6f}")
PY
}

now() { date +%s.%N; }

# ring ROW MINUTE: row ROW (1 to 10) set to one minute and started at 12:MINUTE:00, then the clock
# moved on past its finish; sets alarm to the alarm dialog's window
ring() {
    clock_at "2026-12-22 12:0$2:00"
    sleep 0.3
    click "Event $1 remaining time"
    click --at upper "Event $1 duration"
    click "Event $1 start"
    sleep 0.2
    clock_at "2026-12-22 12:0$(($2 + 1)):01"   # a minute and a second on
    alarm=$(wait_for_window "Event # $1")
}

record_start answers || exit 1
answered=()
ways=("Acknowledge" "Cancel" "the close box" "closing the main window")
for i in 0 1 2 3; do
    ring $((i + 1)) $((2 * i))
    [ -n "$alarm" ] || { fail "row $((i + 1)) raised no alarm"; answered+=(0); continue; }
    sleep 2   # the sound plays, restarted every second
    case $i in
        0) past_alarm_guard; point_at --in 'Event # 1' Acknowledge; answered+=("$(now)"); xdotool click 1 ;;
        1) past_alarm_guard; point_at --in 'Event # 2' Cancel; answered+=("$(now)"); xdotool click 1 ;;
        2) answered+=("$(close_box "$alarm")") ;;
        3) answered+=("$(close_box "$main")") ;;
    esac
    sleep 1.5
done
record_stop
kill -0 "$program_pid" 2>/dev/null && fail "closing the main window did not end the program"

# For each answer: how long after it the last sound reached the sink (before the next alarm).
times=$(printf '%s\n' "${answered[@]}" | awk -v r="$record_began" '{ printf "%.3f ", ($1 == 0 ? -1 : $1 - r) }')
/usr/bin/python3 - "$work_dir/answers.raw" $times <<'PY' >"$work_dir/ends" || fail "the recording could not be read"
import array, sys
RATE, CHANNELS = 48000, 2
samples = array.array("h")
with open(sys.argv[1], "rb") as f:
    samples.frombytes(f.read())
answers = [float(t) for t in sys.argv[2:]]
def last_loud(start, end):
    last = None
    for i in range(int(start * RATE) * CHANNELS, min(len(samples), int(end * RATE) * CHANNELS), CHANNELS):
        if abs(samples[i]) > 1000:
            last = i / CHANNELS / RATE
    return last
for t in answers:
    if t < 0:
        print("none")
        continue
    before, after = last_loud(t - 0.5, t), last_loud(t, t + 1.4)
    print(f"{'silent' if before is None else 'playing'} {-1 if after is None else (after - t) * 1000:.0f}")
PY
i=0
while read -r before after; do
    echo "${ways[$i]}: the sound was $before before it; its last sound reached the sink ${after} ms after it"
    [ "$before" = playing ] || fail "${ways[$i]}: no sound was playing to stop"
    awk -v a="$after" 'BEGIN { exit !(a < 300) }' || fail "${ways[$i]}: the sound went on"
    i=$((i + 1))
done <"$work_dir/ends"

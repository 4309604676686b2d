# Sourced by the sound scripts: start_sound_server starts a private PulseAudio server with a null
# sink (it works as root too) and points every client here at it; stop_sound_server stops it.
# record_start / record_stop capture what reaches the sink into $work_dir/NAME.wav.
sound_dir=$(mktemp -d)
chmod 700 "$sound_dir"

start_sound_server() {
    export XDG_RUNTIME_DIR=$sound_dir PULSE_SERVER=unix:$sound_dir/pulse/native
    cat >"$sound_dir/test.pa" <<'PA'
load-module module-null-sink sink_name=test_null rate=48000 channels=2
set-default-sink test_null
set-default-source test_null.monitor
load-module module-native-protocol-unix auth-anonymous=1
PA
    pulseaudio -D -n -F "$sound_dir/test.pa" --exit-idle-time=-1 --disallow-exit --use-pid-file=yes \
        --log-target=file:"$sound_dir/pa.log" </dev/null >/dev/null 2>&1
    for _ in $(seq 100); do
        pactl info >/dev/null 2>&1 && return 0
        sleep 0.1
    done
    echo "the test sound server did not start"; cat "$sound_dir/pa.log"
    return 1
}

stop_sound_server() {
    local pid
    pid=$(cat "$sound_dir/pulse/pid" 2>/dev/null) || return 0
    kill "$pid" 2>/dev/null
    for _ in $(seq 50); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    rm -f "$sound_dir/pulse/pid"
}

record_start() {
    record_name=$1
    parec --latency-msec=20 --rate=48000 --channels=2 --format=s16le -d test_null.monitor \
        >"$sound_dir/$record_name.raw" 2>/dev/null &
    record_pid=$!
    # An idle null sink can take a while to honour a new recorder; what plays before that is lost.
    for _ in $(seq 100); do
        if [ "$(stat -c %s "$sound_dir/$record_name.raw")" -ge 3840 ]; then
            # where the recording's time 0 is, near enough: 20 ms of it are in
            record_began=$(awk -v now="$(date +%s.%N)" 'BEGIN { printf "%.3f", now - 0.02 }')
            return 0
        fi
        sleep 0.05
    done
    echo "the recorder never started"
    return 1
}

record_stop() {
    kill -INT "$record_pid" 2>/dev/null
    wait "$record_pid" 2>/dev/null
    sox -t raw -r 48000 -c 2 -e signed -b 16 "$sound_dir/$record_name.raw" "$sound_dir/$record_name.wav"
}

# heard_seconds NAME: how long the recording is from its first to its last sound
heard_seconds() {
    sox "$sound_dir/$1.wav" "$sound_dir/$1-trimmed.wav" silence 1 0.001 0.5% reverse silence 1 0.001 0.5% reverse
    soxi -D "$sound_dir/$1-trimmed.wav" 2>/dev/null || echo 0
}

# peak NAME: the recording's largest amplitude, 0 to 1
peak() {
    sox "$sound_dir/$1.wav" -n stat 2>&1 | awk '/Maximum amplitude/ { print $3 }'
}

#!/usr/bin/env bash
# A session bus that hangs does not hold up the alarm sound: the first ring is heard at once and goes
# on, a sound a second, with the bus still hung. The cases: a player run by root, on a bus hung from
# the start, prepared (as the program prepares it when a row starts) or not; and a player run by a
# user whom the kernel refuses a higher priority, on a bus that hangs once the player is prepared,
# without and with the desktop portal's RealtimeKit, which a sound library could ask over the bus
# for a priority. The player asks nothing over the bus, so none of them waits on it.
set -u
sound_check=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_sound_server
status=0
user=varnock-e2e

# who   hangs          prepared  portal
cases=(
    "root from-start no no"
    "root from-start yes no"
    "user once-ready yes no"
    "user once-ready yes yes"
)

if [ "$(id -u)" -eq 0 ]; then
    bash "$here/test_user.sh" add || fail "cannot make the user $user"
    as_user=(setpriv --reuid="$user" --regid="$user" --init-groups)
    # The user reaches the sound server's socket, the sound and the recorder's sink through these.
    chmod 711 "$work_dir" "$XDG_RUNTIME_DIR" "$XDG_RUNTIME_DIR/pulse"
else
    echo "not run as root: the cases of a root player are left out, the others run as $(id -un)"
    as_user=()
fi

short_sound

on_exit() {
    kill -CONT "${started_pids[@]}" 2>/dev/null  # a stopped bus would not end
    return 0
}

# hand_over PATH...: the user's, in a case run as the user
hand_over() {
    [ "$who" = user ] && [ ${#as_user[@]} -gt 0 ] && chown -R "$user:" "$@"
    return 0
}

# run_case WHO HANGS PREPARED PORTAL NAME: 0 when the ring came on time
run_case() {
    local who=$1 hangs=$2 prepared=$3 portal=$4 name=$5 as=() home=$work_dir/$5 bus_pid pid started onsets
    [ "$who" = user ] && as=("${as_user[@]}")
    mkdir -p -m 700 "$home/run"
    hand_over "$home"
    local env=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$home/run" PULSE_SERVER="$PULSE_SERVER"
               DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$home/no-bus")
    "${as[@]}" "${env[@]}" dbus-daemon --config-file="$session_tools/session-bus.conf" --fork \
        --address="unix:path=$home/run/bus" --print-pid >"$home/bus.pid" || { echo "the bus did not start"; return 1; }
    bus_pid=$(cat "$home/bus.pid")
    started_pids+=("$bus_pid")
    if [ "$portal" = yes ]; then
        "${as[@]}" "${env[@]}" /usr/bin/python3 -m dbusmock org.freedesktop.portal.Desktop \
            /org/freedesktop/portal/desktop org.freedesktop.portal.Realtime >"$home/portal.log" 2>&1 &
        started_pids+=("$!")
        local call=("${as[@]}" "${env[@]}" gdbus call --session --dest org.freedesktop.portal.Desktop
                    --object-path /org/freedesktop/portal/desktop)
        "${as[@]}" "${env[@]}" timeout 10 gdbus wait --session org.freedesktop.portal.Desktop &&
            "${call[@]}" --method org.freedesktop.DBus.Mock.AddProperties org.freedesktop.portal.Realtime \
                "{'RTTimeUSecMax': <int64 200000>, 'MinNiceLevel': <-15>, 'MaxRealtimePriority': <20>}" >/dev/null &&
            "${call[@]}" --method org.freedesktop.DBus.Mock.AddMethod org.freedesktop.portal.Realtime \
                MakeThreadHighPriorityWithPID tti '' '' >/dev/null || { echo "the mock portal did not start"; return 1; }
    fi
    [ "$hangs" = from-start ] && kill -STOP "$bus_pid"

    mkfifo "$home/go"
    hand_over "$home/go"
    exec {go}<>"$home/go"
    record_start "$name" || return 1
    started=$(date +%s.%N)
    local prepare=()
    [ "$prepared" = yes ] && prepare=(--prepare)
    "${as[@]}" "${env[@]}" timeout 20 "$sound_check" "$work_dir/short" --ring 2.5 "${prepare[@]}" \
        <"$home/go" >"$home/check.log" 2>&1 &
    pid=$!
    if [ "$prepared" = yes ]; then
        until_true 10 grep -q prepared "$home/check.log" ||
            { echo "the player was not prepared in ten seconds"; kill "$pid"; record_stop; return 1; }
        [ "$hangs" = once-ready ] && kill -STOP "$bus_pid"
        started=$(date +%s.%N)
        echo go >&"$go"
    fi
    wait "$pid"
    record_stop
    exec {go}>&-
    kill -CONT "$bus_pid"
    onsets=$(python3 "$here/onsets.py" "$work_dir/$name.raw" |
             awk -v o="$(awk -v s="$started" -v r="$record_began" 'BEGIN { print s - r }')" '{ printf "%.2f ", $1 - o }')
    echo "sounds at: $onsets(seconds after the play; due at 0 1 2)"
    # The recording's start is known to a few hundredths of a second.
    awk -v list="$onsets" 'BEGIN { n = split(list, t, " "); ok = n == 3;
            for (i = 1; ok && i <= n; i++) ok = t[i] - (i - 1) > -0.05 && t[i] - (i - 1) < 0.5; exit !ok }' ||
        { echo "expected three sounds a second apart from the play on"; return 1; }
}

n=0
for row in "${cases[@]}"; do
    read -r who hangs prepared portal <<<"$row"
    n=$((n + 1))
    [ "$who" = root ] && [ "$(id -u)" -ne 0 ] && continue
    echo "--- run by $who, bus hung $hangs, prepared: $prepared, RealtimeKit portal: $portal"
    run_case "$who" "$hangs" "$prepared" "$portal" "case$n" || status=1
done
exit $status

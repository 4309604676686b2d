#!/usr/bin/env bash
# Started without a desktop: no DISPLAY, a display with no server, a display whose socket is left
# over from a server that has gone. Each time the program exits with status 1 and one clear line.
set -u
program=$1
keep_going=1
. "$(dirname "$0")/../../tools/session/session.sh"
on_exit() { [ -z "${stale:-}" ] || rm -f "$stale"; }

free_display() {  # a display number with neither a socket nor a lock file
    local n
    for n in $(seq 150 250); do
        [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] || { echo "$n"; return; }
    done
}

# name, the display named in the line, then the environment to run in
try() {
    local name=$1 shown=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@" timeout 20 "$program" >"$work_dir/out" 2>"$work_dir/err"
    local code=$?
    echo "$name: status $code, said: $(cat "$work_dir/err")"
    [ "$code" -eq 1 ] || fail "$name: expected status 1"
    [ "$(wc -l <"$work_dir/err")" -eq 1 ] || fail "$name: expected one line"
    grep -q "^varnock: no graphical session was found: tried .*$shown" "$work_dir/err" ||
        fail "$name: the line does not say which display was tried ($shown)"
}

try "no DISPLAY" "DISPLAY is not set"
n=$(free_display)
try "no server" "\":$n\"" DISPLAY=":$n"
n=$(free_display)
mkdir -p /tmp/.X11-unix
stale=/tmp/.X11-unix/X$n
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$stale"
try "socket left over" "\":$n\"" DISPLAY=":$n"

#!/usr/bin/env bash
# An alarm.wav that is no sound file is said once, as what it is, not at every play; the built-in
# tone plays instead.
set -u
sound_check=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_sound_server
status=0
cases=$work_dir/cases

# name, a command that makes $dir/alarm.wav, what must be said of it
check() {
    local dir=$cases/$1 said
    mkdir -p "$dir"
    (cd "$dir" && eval "$2")
    "$sound_check" "$dir" --plays 4 --interval 0.5 >"$work_dir/$1.log" 2>&1
    said=$(grep '^varnock: ' "$work_dir/$1.log")
    echo "$1: $said"
    if [ "$(grep -c '^varnock: ' "$work_dir/$1.log")" -ne 1 ] ||
        [ "$said" != "varnock: $dir/alarm.wav: $3; playing the built-in tone instead" ]; then
        echo "$1: expected this once in four plays: $3"
        status=1
    fi
}
check directory 'mkdir alarm.wav' 'not a regular file but a directory'
check named-pipe 'mkfifo alarm.wav' 'not a regular file but a named pipe'
check link-to-zero 'ln -s /dev/zero alarm.wav' 'not a regular file but a character device'
check link-loop 'ln -s alarm.wav alarm.wav' 'a loop of symbolic links'
check missing ':' 'missing'
check empty ': >alarm.wav' 'not a WAV sound that can be played'
exit $status

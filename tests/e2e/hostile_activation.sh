#!/usr/bin/env bash
# Another program on the session bus floods the board's org.freedesktop.Application: platform data
# larger than activation needs (10 MB tokens, long startup ids, many entries) is refused with
# InvalidArgs, and the memory that a burst of calls took goes back once it is over.
set -u
program=$1
here=$(dirname "$0")
. "$here/../../tools/session/session.sh"
start_display
start_window_manager
start_session_bus

start_program "$program"
pid=$program_pid
[ -n "$(wait_for_window Varnock)" ] || fail "the board did not appear"
timeout 10 gdbus wait --session io.github.varnock.Varnock || fail "the board did not take its name"
# The pages the board has written itself: the clean pages of shared libraries turn private as
# other programs stop mapping them, by many megabytes on a busy machine.
private_kb() { awk '/^Private_Dirty/ { kb += $2 } END { print kb }' "/proc/$pid/smaps_rollup"; }
# back_to KB WHAT: until the board's private memory is within 4 MB of KB
back_to() {
    for _ in $(seq 100); do
        [ "$(private_kb)" -le $(($1 + 4096)) ] && return 0
        sleep 0.1
    done
    fail "after $2 the board keeps $(private_kb) kB of private memory, $1 kB before"
}
# The first calls make what every later call reuses: the base is taken after a few, once they have
# settled.
/usr/bin/python3 "$here/hostile_activation.py" flood 100 || fail "the first calls were not answered"
sleep 1.5
start=$(private_kb)

/usr/bin/python3 "$here/hostile_activation.py" flood 10000 || fail "the burst of calls was not answered"
back_to "$start" "a burst of 10,000 calls"
echo "after a burst of 10,000 calls: $(private_kb) kB private, $start kB before"
/usr/bin/python3 "$here/hostile_activation.py" refused || fail "oversized platform data was taken"
back_to "$start" "two 10 MB tokens and 100,000 entries"
echo "oversized platform data refused; then $(private_kb) kB private, $start kB before"

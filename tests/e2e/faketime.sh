# Sourced by the end-to-end scripts that move the program's wall clock: sets faketime_lib to the
# libfaketime that LD_PRELOAD takes, or ends the test when it is not installed, and starts the
# program on that clock.
faketime_lib=$(find /usr/lib -name libfaketime.so.1 -path '*faketime*' | head -1)
if [ -z "$faketime_lib" ]; then
    echo "libfaketime is not installed"
    exit 1
fi

# start_faked_program [NAME=VALUE ...] PROGRAM: starts PROGRAM, with the given environment, on a wall
# clock read from $work_dir/now (which the caller writes and moves on), logging to
# $work_dir/varnock.log; sets program_pid. The elapsed time moves with it (through the preloaded
# $FAKED_ELAPSED), so that moving the file on lets time pass; with wall_clock_only=1 only the wall
# clock moves, as when a user sets the clock.
start_faked_program() {
    local preload=$faketime_lib
    [ -n "${wall_clock_only:-}" ] || preload=${FAKED_ELAPSED:?the faked elapsed time library is not given}:$preload
    env LD_PRELOAD="$preload" FAKETIME_TIMESTAMP_FILE="$work_dir/now" FAKETIME_NO_CACHE=1 \
        DONT_FAKE_MONOTONIC=1 "$@" >"$work_dir/varnock.log" 2>&1 &
    program_pid=$!
    started_pids+=($program_pid)
}

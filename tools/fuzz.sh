#!/usr/bin/env bash
# Builds the board's fuzz target with clang, AddressSanitizer and UndefinedBehaviorSanitizer, and runs
# it from the committed seed corpus for the given number of seconds (60 by default).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVARNOCK_WINDOWS=OFF \
    -DVARNOCK_BENCHMARKS=OFF -DVARNOCK_FUZZ=ON -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build build-fuzz --parallel "$(nproc)" --target board-fuzz
found=$(mktemp -d)
trap 'rm -rf "$found"' EXIT
# New inputs go to a scratch folder; the committed seeds are only read.
build-fuzz/tests/fuzz/board-fuzz -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
    "$found" tests/fuzz/corpus

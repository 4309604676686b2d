#!/usr/bin/env bash
# Builds the benchmarks and prints their figures.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh program benchmarks
cmake --preset release -DVARNOCK_BENCHMARKS=ON   # tools/run.sh may have left them out
cmake --build --preset release --parallel "$(nproc)" --target board-bench
build/bench/board-bench

#!/usr/bin/env bash
# Installs what is missing for the program alone, builds Varnock and starts it. The tests and the
# benchmarks are configured only where their packages are there already (tools/test.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh program
with() { if tools/setup.sh --check "$1"; then echo ON; else echo OFF; fi; }
cmake --preset release -DVARNOCK_TESTS="$(with tests)" -DVARNOCK_BENCHMARKS="$(with benchmarks)"
cmake --build --preset release --parallel "$(nproc)" --target varnock
exec build/app/varnock

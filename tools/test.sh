#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh program tests benchmarks packaging desktops
# .ci/run builds with warnings as errors (VARNOCK_WERROR=ON); a developer's build only shows them. The
# tests and benchmarks are asked for by name, since tools/run.sh may have configured this build without
# them.
cmake --preset release -DVARNOCK_TESTS=ON -DVARNOCK_BENCHMARKS=ON -DVARNOCK_WERROR="${VARNOCK_WERROR:-OFF}"
cmake --build --preset release --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"

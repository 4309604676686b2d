#!/usr/bin/env bash
# Writes the board fuzz target's seed corpus (tests/fuzz/corpus/) from the scenario scripts
# (tests/scenarios/*.scn): each seed is the steps its script takes, in the bytes the fuzz target reads.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset release >/dev/null
cmake --build --preset release --parallel "$(nproc)" --target fuzz-corpus
rm -rf tests/fuzz/corpus
build/tests/fuzz/fuzz-corpus tests/fuzz/corpus tests/scenarios/*.scn

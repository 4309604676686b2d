#!/usr/bin/env bash
# Builds the sound player and its tests with ThreadSanitizer and runs them: the unit tests and the
# sound tests on each sound server installed, whose sound-check is then the sanitized one. The player
# is the part of the program where threads share state (the callers' requests and its own thread).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset tsan -DVARNOCK_WERROR="${VARNOCK_WERROR:-OFF}"
cmake --build --preset tsan --parallel "$(nproc)"
TSAN_OPTIONS=halt_on_error=1:exitcode=66:suppressions=$PWD/tools/tsan.supp \
    ctest --test-dir build-tsan --output-on-failure --parallel "$(nproc)" \
    --tests-regex '^(AlarmPlayer|ConvertToStereo|WavHead)\.|^e2e\.sound-'

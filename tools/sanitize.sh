#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs the tests that need
# no outside program (the end-to-end tests run the normal build: libfaketime cannot be preloaded
# ahead of the sanitizer's runtime).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset asan -DVARNOCK_WERROR="${VARNOCK_WERROR:-OFF}"
cmake --build --preset asan --parallel "$(nproc)"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure --parallel "$(nproc)" --exclude-regex '^e2e\.'

#!/usr/bin/env bash
# Installs what is missing, builds Varnock and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake --preset release
cmake --build --preset release --parallel "$(nproc)" --target varnock
exec build/app/varnock

#!/usr/bin/env bash
# Installs what is missing, builds Varnock and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --parallel "$(nproc)" --target varnock
exec build/windows/program/varnock

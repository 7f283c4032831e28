#!/usr/bin/env bash
# Sets up the machine, builds the program and starts it on a data directory
# (default: ./daten, created when missing).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target lumora
daten="${1:-daten}"
mkdir -p "$daten"
exec ./build/lumora "$daten"

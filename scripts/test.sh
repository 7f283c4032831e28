#!/usr/bin/env bash
# Sets up the machine, builds everything and runs all tests and the benchmarks (short mode), then
# the core tests once more with address and undefined-behaviour sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
(cd build && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$jobs")
# The benchmarks in a short mode: every one runs once over its full data set. Each run gets its
# own temporary directory (TMPDIR too), so the benchmark databases of another run on the same
# machine are never touched.
bench="$(pwd)/build/lumora_bench"
(d="$(mktemp -d)"; trap 'rm -rf "$d"' EXIT; cd "$d" && TMPDIR="$d" "$bench" --benchmark_min_time=0.01)
if [ -x build/lumora_bench_ui ]; then
  bench_ui="$(pwd)/build/lumora_bench_ui"
  (d="$(mktemp -d)"; trap 'rm -rf "$d"' EXIT; cd "$d" && TMPDIR="$d" "$bench_ui" --benchmark_min_time=0.01)
fi
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DLUMORA_UI=OFF -DLUMORA_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs" --target lumora_core_tests
(cd build-asan && ctest --output-on-failure -j"$jobs")

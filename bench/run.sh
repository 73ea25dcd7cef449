#!/usr/bin/env bash
# Builds the benchmarks (Release, build-bench) and prints every figure:
#   bash bench/run.sh
# Google Benchmark: one relayout of all placed controls, one 100 ms tick of either timer,
# loading the whole lesson content. Start-up: the lesson against an empty Qt window, whole
# processes under the offscreen platform, alternating runs, with peak memory.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
runs=${STARTUP_RUNS:-20}

cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DZORVIK_BENCH=ON \
  -DZORVIK_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" \
  --target bench_lesson bench_startup_lesson bench_startup_empty demo_config

echo "== machine: $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //')"
echo "== hot paths (Google Benchmark)"
QT_QPA_PLATFORM=offscreen "$root/build-bench/bench/bench_lesson" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true 2> >(grep -v "does not support propagateSizeHints" >&2)
echo "== start-up"
python3 "$root/bench/startup.py" "$root/build-bench/bench/bench_startup_lesson" \
  "$root/build-bench/bench/bench_startup_empty" "$root/build-bench/demo" "$runs"

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz) and gives each a bounded run from its seed
# corpus in fuzz/corpus/<target>/. Any crash, leak, sanitizer report or broken property fails.
#   bash scripts/test-fuzz.sh               every target
#   bash scripts/test-fuzz.sh config cp1251 only these (fuzz_config, fuzz_cp1251)
#   FUZZ_SECONDS=60 (default) sets the run time of each target.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${FUZZ_SECONDS:-60}
targets=(config decrypt cp1251 texts setup lessonfolder gif)
if [ $# -gt 0 ]; then
  for t in "$@"; do
    [[ " ${targets[*]} " == *" $t "* ]] || {
      echo "test-fuzz: no fuzz target '$t' (there are: ${targets[*]})" >&2
      exit 1
    }
  done
  targets=("$@")
fi

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DZORVIK_FUZZ=ON -DZORVIK_TESTS=OFF -DZORVIK_WERROR=ON >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"

export ASAN_OPTIONS="detect_leaks=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

for t in "${targets[@]}"; do
  work="$root/build-fuzz/run/$t"
  rm -rf "$work"
  mkdir -p "$work/corpus" "$work/artifacts"
  echo "== fuzz_$t: ${seconds}s"
  # New inputs go into the run's own corpus; the seeds in the repository stay as they are.
  if ! "$root/build-fuzz/fuzz/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
      -print_final_stats=1 -artifact_prefix="$work/artifacts/" \
      "$work/corpus" "$root/fuzz/corpus/$t" >"$work/log" 2>&1; then
    tail -n 60 "$work/log"
    echo "FAIL: fuzz_$t (log: $work/log, input: $(ls "$work/artifacts" | head -n1))"
    exit 1
  fi
  grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$work/log" | tr '\n' ' '
  echo
done
echo "fuzzing: all targets clean"

#!/usr/bin/env bash
# The test suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (build-sanitize). Any sanitizer report, leaks included, fails the test that caused it; no
# report is suppressed. Arguments choose tests as ctest's do, and then only the programs those
# tests run are built:
#   bash scripts/test-sanitize.sh                    every test
#   bash scripts/test-sanitize.sh -R test_config     one test
#   bash scripts/test-sanitize.sh -L unit            one kind
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
build=$PWD/build-sanitize

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORVIK_SANITIZE=ON \
  -DZORVIK_WERROR=ON >/dev/null
if [ $# -eq 0 ]; then
  cmake --build "$build" -j "$jobs"
else
  # The chosen tests' commands (in the folder's CTestTestfile.cmake files) name the programs
  # they run by their paths in the build folder, and the demo folder where a window test starts
  # the lesson (its configuration is the target demo_config).
  targets=()
  for name in $(cd "$build" && ctest -N "$@" 2>/dev/null | sed -n 's/^ *Test *#[0-9]*: //p'); do
    for path in $(grep -rhF --include=CTestTestfile.cmake "add_test([=[$name]=]" "$build" |
      grep -o "\"$build/[^\"]*\"" | tr -d '"'); do
      program=$(basename "$path")
      [ "$path" != "$build/demo" ] || program=demo_config
      if ninja -C "$build" -t query "$program" >/dev/null 2>&1; then targets+=("$program"); fi
    done
  done
  [ ${#targets[@]} -eq 0 ] || cmake --build "$build" -j "$jobs" --target "${targets[@]}"
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$build" && ctest --output-on-failure --no-tests=error -j "$jobs" "$@")

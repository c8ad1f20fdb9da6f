#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for N seconds (default 60).
#   ./fuzz.sh [seconds] [name-filter]
# Each fuzzer is built on its own, so one that doesn't build is reported and the others still run.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build jobs; JOBS=4 for a smaller machine
seconds=${1:-60}
filter=${2:-}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBW_FUZZ=ON -DBW_TESTS=OFF >/dev/null
status=0
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  if ! cmake --build "$build" -j "$jobs" --target "$name"; then
    echo "== $name did not build"
    status=1
    continue
  fi
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Optional extras beside the source: seed inputs (tests/fuzz/seeds/<name>/) and a dictionary.
  extras=()
  [[ -f tests/fuzz/$name.dict ]] && extras+=("-dict=tests/fuzz/$name.dict")
  seeds=()
  [[ -d tests/fuzz/seeds/$name ]] && seeds+=("tests/fuzz/seeds/$name")
  echo "== $name for ${seconds}s"
  if ! "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
      ${extras[@]+"${extras[@]}"} "$corpus" ${seeds[@]+"${seeds[@]}"} >"$build/$name.log" 2>&1; then
    status=1
  fi
  tail -n 3 "$build/$name.log"
done
exit $status

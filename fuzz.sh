#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for N seconds (default 60).
#   ./fuzz.sh [seconds] [name-filter]
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
seconds=${1:-60}
filter=${2:-}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBW_FUZZ=ON -DBW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
for exe in "$build"/tests/fuzz/*_fuzz; do
  name=$(basename "$exe")
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  echo "== $name for ${seconds}s"
  "$exe" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 "$corpus" 2>&1 | tail -n 3
done

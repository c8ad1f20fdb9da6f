#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (or the ones whose name contains the filter).
#   ./bench.sh [name-filter]
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_BENCH=ON -DBW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
for exe in "$build"/bench/*; do
  [[ -x "$exe" && -f "$exe" ]] || continue
  name=$(basename "$exe")
  [[ -n "${1:-}" && "$name" != *"$1"* ]] && continue
  echo "== $name"
  "$exe"
done

#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them (or the ones whose name contains the filter), then
# measures the running launcher's CPU use (bench/launcher_cpu.py).
#   ./bench.sh [name-filter]
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build jobs; JOBS=4 for a smaller machine
build=build/bench
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_BENCH=ON -DBW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$jobs"
for exe in "$build"/bench/*; do
  [[ -x "$exe" && -f "$exe" ]] || continue
  name=$(basename "$exe")
  [[ -n "${1:-}" && "$name" != *"$1"* ]] && continue
  echo "== $name"
  "$exe"
done

# The running launcher's CPU and memory on a virtual display, idle and during a download, with the
# software and the OpenGL renderer. It points the launcher at a local test site and clicks INSTALL
# through the test build's hooks, so it has a Release build of its own with them on.
if [[ -z "${1:-}" || "launcher_cpu" == *"$1"* ]]; then
  hooks=build/bench-hooks
  cmake -S . -B "$hooks" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_TEST_HOOKS=ON >/dev/null
  cmake --build "$hooks" -j "$jobs" --target bw_launcher_app
  echo "== launcher_cpu"
  python3 bench/launcher_cpu.py "$hooks/app/BRAMWICK Launcher"
fi

#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each for N seconds (default 60).
#   ./fuzz.sh [seconds] [name-filter]
# Each fuzzer is built on its own, so one that doesn't build is reported and the others still run.
# FUZZ_JOBS=4 runs four fuzzers at once (one core each; default one at a time); every fuzzer's
# last lines are printed in name order once all have ended, its whole log stays in build/fuzz.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build jobs; JOBS=4 for a smaller machine
parallel="${FUZZ_JOBS:-1}"
seconds=${1:-60}
filter=${2:-}
build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBW_FUZZ=ON -DBW_TESTS=OFF >/dev/null
status=0
built=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  [[ -n "$filter" && "$name" != *"$filter"* ]] && continue
  if ! cmake --build "$build" -j "$jobs" --target "$name"; then
    echo "== $name did not build"
    status=1
    continue
  fi
  built+=("$name")
done

# Runs one built fuzzer; its log is build/fuzz/<name>.log, its exit status libFuzzer's.
run_fuzzer() {
  local name=$1
  local corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  # Optional extras beside the source: seed inputs (tests/fuzz/seeds/<name>/) and a dictionary.
  local extras=()
  [[ -f tests/fuzz/$name.dict ]] && extras+=("-dict=tests/fuzz/$name.dict")
  local seeds=()
  [[ -d tests/fuzz/seeds/$name ]] && seeds+=("tests/fuzz/seeds/$name")
  # Crashes and slow inputs are written beside the log, not into the source tree.
  "$build/tests/fuzz/$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
    -artifact_prefix="$build/$name-" \
    ${extras[@]+"${extras[@]}"} "$corpus" ${seeds[@]+"${seeds[@]}"} >"$build/$name.log" 2>&1
}

pids=()
for name in ${built[@]+"${built[@]}"}; do
  while (( $(jobs -rp | wc -l) >= parallel )); do wait -n || true; done
  echo "== $name for ${seconds}s"
  run_fuzzer "$name" &
  pids+=($!)
done
for i in ${pids[@]+"${!pids[@]}"}; do
  name=${built[$i]}
  if ! wait "${pids[$i]}"; then
    echo "== $name found something (log: $build/$name.log)"
    status=1
  fi
  echo "== $name"
  tail -n 3 "$build/$name.log"
done
exit $status

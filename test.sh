#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test; the
# launcher's threads (check, job, post queue) and the engine's threads sharing one content database
# also run once under ThreadSanitizer, first, so that ctest's summary is the last thing printed.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build and test jobs; JOBS=4 for a smaller machine
export JOBS="$jobs"       # as many for the install test, which builds the engine once more
./tsan.sh --gtest_brief=1
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON -DBW_TESTS=ON -DBW_TEST_HOOKS=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"

#!/usr/bin/env bash
# Builds the launcher application's tests and the engine's simulation tests with ThreadSanitizer and
# runs those that use threads: the launcher's check thread, job thread and post queue, and the
# engine's one content database shared by threads that each play their own game. Extra arguments go
# to both test programs.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build jobs; JOBS=4 for a smaller machine
build=build/tsan
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_TSAN=ON -DBW_TESTS=ON -DBW_TEST_HOOKS=ON >/dev/null
cmake --build "$build" -j "$jobs" --target bw_app_tests bw_sim_thread_tests
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
"$build/tests/bw_app_tests" --gtest_filter='Check*:Jobs*:DrainPosts*:PollGames*:RunLoop*' "$@"
"$build/tests/bw_sim_thread_tests" "$@"

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test. Two
# steps come first, so that ctest's summary is the last thing printed: the libraries, the launcher and
# the example game built with clang (Release, no tests), which keeps the tree building with it as
# with gcc, and the launcher's threads (check, job, post queue) and the engine's threads sharing one
# content database under ThreadSanitizer.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build and test jobs; JOBS=4 for a smaller machine
export JOBS="$jobs"       # as many for the install test, which builds the engine once more
# The example game is built as a game program builds it: against the clang build's install.
clang=build/clang
CC=clang CXX=clang++ cmake -S . -B "$clang" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF >/dev/null
cmake --build "$clang" -j "$jobs"
rm -rf "$clang/prefix"
cmake --install "$clang" --prefix "$clang/prefix" >/dev/null
CXX=clang++ cmake -S examples -B "$clang/example" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$PWD/$clang/prefix" >/dev/null
cmake --build "$clang/example" -j "$jobs"
./tsan.sh --gtest_brief=1
build=build/test
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBW_SANITIZE=ON -DBW_TESTS=ON -DBW_TEST_HOOKS=ON >/dev/null
cmake --build "$build" -j "$jobs"
cd "$build"
ctest --output-on-failure -j "$jobs" "$@"

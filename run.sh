#!/usr/bin/env bash
# Builds the launcher (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"
exe="$build/app/BRAMWICK Launcher"
if [ ! -x "$exe" ]; then
  echo "The launcher application is not built yet; the libraries and tests are (./test.sh)."
  exit 0
fi
exec "$exe" "$@"

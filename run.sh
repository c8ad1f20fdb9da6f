#!/usr/bin/env bash
# Builds the launcher (Release) and starts it. Without a display (no DISPLAY or WAYLAND_DISPLAY)
# it runs on a virtual display instead, saves a screenshot of its window after about three seconds
# and says where the picture is.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  build=build/release
  hooks=OFF
else
  # The screenshot comes from the test build's hooks, kept out of the shipped build.
  build=build/headless
  hooks=ON
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF -DBW_TEST_HOOKS="$hooks" >/dev/null
cmake --build "$build" -j "$(nproc)"
exe="$build/app/BRAMWICK Launcher"
[ "$hooks" = OFF ] && exec "$exe" "$@"

if ! command -v xvfb-run >/dev/null; then
  echo "No display, and xvfb-run isn't installed to make a virtual one (package xvfb)." >&2
  exit 1
fi
shot="$PWD/build/screenshots/launcher.png"
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
BW_TEST_SCREENSHOT="$shot" BW_TEST_SCREENSHOT_FRAME=90 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$exe" "$@"
if [ -f "$shot" ]; then
  echo "No display here: the launcher ran on a virtual display. Its screenshot: $shot"
else
  echo "No display here: the launcher ran on a virtual display but left no screenshot." >&2
  exit 1
fi

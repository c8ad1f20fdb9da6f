#!/usr/bin/env bash
# Builds the launcher (Release) and starts it.
#
#   ./run.sh                                     against a local demo site made on the spot: HTTPS
#                                                on 127.0.0.1 with its own certificate, the four
#                                                built-in games, each a real zip of a small program
#   BW_SITE_BASE=https://games.example/ ./run.sh against that site, with the shipped build (which
#                                                trusts only the system's certificates)
#
# The demo build is a test build: only it can be pointed at the demo site and trust its certificate,
# and it runs with --portable, so it never installs itself as the user's launcher. Its data folder
# is a temporary one, gone when the launcher closes.
# Without a display (no DISPLAY or WAYLAND_DISPLAY) the launcher runs on a virtual display in a
# temporary home, saves a screenshot of its window after about three seconds and says where it is.
set -euo pipefail
cd "$(dirname "$0")"
./deps.sh
jobs="${JOBS:-$(nproc)}"  # build jobs; JOBS=4 for a smaller machine

site="${BW_SITE_BASE:-}"
if [ -n "$site" ]; then
  case "$site" in
    https://?*) ;;
    *) echo "BW_SITE_BASE must be an https address, like https://games.example/ (it is '$site')." >&2; exit 1 ;;
  esac
  case "$site" in */) ;; *) site="$site/" ;; esac
fi
headless=yes
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then headless=; fi

# Only the launcher and, for the demo, the game program its site packs: the engine isn't part of
# either.
targets=(bw_launcher_app)
if [ -z "$site" ]; then
  build=build/demo
  options=(-DBW_TEST_HOOKS=ON -DBW_DEMO=ON)
  targets+=(bw_demo_game)
elif [ -n "$headless" ]; then
  # The screenshot comes from the test build's hooks, kept out of the shipped build.
  build=build/headless
  options=(-DBW_TEST_HOOKS=ON -DBW_DEMO=OFF "-DBW_SITE_BASE=$site")
else
  build=build/release
  options=(-DBW_TEST_HOOKS=OFF -DBW_DEMO=OFF "-DBW_SITE_BASE=$site")
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBW_TESTS=OFF "${options[@]}" >/dev/null
cmake --build "$build" -j "$jobs" --target "${targets[@]}"
exe="$build/app/BRAMWICK Launcher"
if [ -n "$site" ] && [ -z "$headless" ]; then exec "$exe" "$@"; fi

if [ -n "$headless" ] && ! command -v xvfb-run >/dev/null; then
  echo "No display, and xvfb-run isn't installed to make a virtual one (package xvfb)." >&2
  exit 1
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/bramwick-run.XXXXXX")"
site_pid=
finish() {
  if [ -n "$site_pid" ]; then kill "$site_pid" 2>/dev/null || true; wait "$site_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

launcher_env=()
if [ -n "$headless" ]; then
  # A fresh home: no log, lock or library of this run lands in the user's own data folder.
  mkdir -p "$work/home"
  launcher_env+=(-u XDG_DATA_HOME -u XDG_CONFIG_HOME -u XDG_CACHE_HOME HOME="$work/home")
else
  launcher_env+=(XDG_DATA_HOME="$work/data")
fi

if [ -z "$site" ]; then
  # The site ends when this script does: its stdin is this coprocess pipe. Ctrl+C is for the
  # launcher, which closes on it; the site goes after it.
  coproc demo_site {
    trap '' INT
    exec python3 tools/demo_site/demo_site.py --folder "$work/demo" --game "$build/tools/demo_site/bw_demo_game"
  }
  site_pid=$demo_site_PID
  base= ca=
  while { [ -z "$base" ] || [ -z "$ca" ]; } && read -r -t 60 key value <&"${demo_site[0]}"; do
    case "$key" in base) base=$value ;; ca) ca=$value ;; esac
  done
  if [ -z "$base" ] || [ -z "$ca" ]; then echo "The demo site didn't start." >&2; exit 1; fi
  launcher_env+=(BW_TEST_SITE_BASE="$base" BW_TEST_CA_FILE="$ca"
                 no_proxy="127.0.0.1${no_proxy:+,$no_proxy}" NO_PROXY="127.0.0.1${NO_PROXY:+,$NO_PROXY}")
  echo "Demo: the launcher uses a local demo site at $base (its data lasts for this run only)."
  echo "      BW_SITE_BASE=https://your.site/ ./run.sh runs it against a real site."
  set -- --portable "$@"
fi

if [ -z "$headless" ]; then
  status=0
  env "${launcher_env[@]}" "$exe" "$@" || status=$?
  exit "$status"
fi

shot="$PWD/build/screenshots/launcher.png"
mkdir -p "$(dirname "$shot")"
rm -f "$shot"
[ -n "$site" ] && set -- --portable "$@"
env "${launcher_env[@]}" BW_TEST_SCREENSHOT="$shot" BW_TEST_SCREENSHOT_FRAME=90 \
  xvfb-run -a -s "-screen 0 1280x720x24" "$exe" "$@"
if [ -f "$shot" ]; then
  echo "No display here: the launcher ran on a virtual display. Its screenshot: $shot"
else
  echo "No display here: the launcher ran on a virtual display but left no screenshot." >&2
  exit 1
fi

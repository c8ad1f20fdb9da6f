#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the launcher need, when any is missing.
# Shared by run.sh, test.sh and CI; uses sudo only when not root.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang libclang-rt-14-dev
  libsdl2-dev nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  python3 openssl ca-certificates
  xvfb xauth x11-utils zenity desktop-file-utils xdg-utils zip unzip
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

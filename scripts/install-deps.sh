#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Riverline needs.
# A quick no-op when everything is already there.
#   scripts/install-deps.sh [--measure]
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libsqlite3-dev rapidjson-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libcairo2-dev libpango1.0-dev libmp3lame-dev libmpg123-dev
  fonts-arphic-ukai fonts-dejavu-core fonts-liberation2 libjpeg-dev
  # packaging: the .deb's dependency list, and the checks of the launcher entry,
  # metainfo and man pages
  dpkg-dev desktop-file-utils appstream groff-base
  # the xboard protocol tests: another engine to play (maxqi, in fairymax), and XBoard
  # itself on a virtual display
  fairymax xboard xvfb xauth
  # a player's own UCI engine: the tests of the external engine client run it as a peer
  fairy-stockfish
)
# --measure: also a virtual display, for scripts/measure.sh to measure the window's memory.
if [[ "${1:-}" == "--measure" ]]; then
  packages+=(xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if [[ ${#missing[@]} -eq 0 ]]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"

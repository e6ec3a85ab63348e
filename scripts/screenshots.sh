#!/usr/bin/env bash
# Shoots every screen of the game into build/screenshots/ by running the game headless
# (720 x 1280) on scripts, each journey on a fresh data folder, as a player would get there.
#   scripts/screenshots.sh [BUILD_DIR]      (default: build)
# A journey that fails stops the run with the game's own FILE:LINE message.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/riverline"
out="$build/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# journey NAME: runs the script read from standard input, with @OUT@ standing for the
# screenshot folder, on a data folder of its own.
journey() {
  local name=$1 script="$work/$1.txt"
  sed "s|@OUT@|$out|g" >"$script"
  if ! "$game" --headless --data-dir "$work/data-$name" --script "$script"; then
    echo "screenshots: the $name journey failed" >&2
    exit 1
  fi
}

journey start <<'SCRIPT'
# The loading screen's first frame, then the main menu.
frames 1
shot @OUT@/loading.png
wait-until text Single Player
wait 0.5
shot @OUT@/menu.png
SCRIPT

journey game <<'SCRIPT'
# A game against the computer after two moves each (the ring behind the player's avatar
# marks the player's turn again).
wait-until text Single Player
tap-text Single Player
wait-until name MAIN_SCENE_LAYER
move h2e2
wait-until name THINKING_LEFT 30
move h0g2
wait-until name THINKING_LEFT 30
wait 0.5
shot @OUT@/game.png
SCRIPT

journey pause <<'SCRIPT'
# The pause pop-up the back key opens over a game.
wait-until text Two Players
tap-text Two Players
wait-until name MAIN_SCENE_LAYER
move h2e2
move h9g7
key back
wait-until name PAUSE_POPUP_LAYER
shot @OUT@/pause.png
SCRIPT

# The game-over panel: the two-player game of the end-to-end mate journey, played to the end.
{
  printf '%s\n' "wait-until text Two Players" "tap-text Two Players" \
    "wait-until name MAIN_SCENE_LAYER"
  grep '^move ' "$root/tests/e2e/mate-after-relaunch.script"
  printf '%s\n' "wait-until name GAME_FINISH_POPUP_LAYER" "wait 0.5" "expect text Red Win!" \
    "shot @OUT@/game-over.png"
} | journey game-over

ls -1 "$out"/*.png

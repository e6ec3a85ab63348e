#!/usr/bin/env bash
# Shoots every screen of the game into build/screenshots/ by running the game headless
# (720 x 1280) on scripts, each journey on a fresh data folder, as a player would get there;
# then the same screens in the landscape layout (1920 x 1080) into build/screenshots/landscape/.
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
# The layout being shot: its folder and the game's window option.
shots=$out
window=()
journey() {
  local name=$1 script="$work/$1.txt"
  sed "s|@OUT@|$shots|g" >"$script"
  rm -rf "$work/data-$name"
  if ! "$game" --headless "${window[@]}" --data-dir "$work/data-$name" --script "$script"; then
    echo "screenshots: the $name journey failed${window:+ (${window[*]})}" >&2
    exit 1
  fi
}

shoot_all() {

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

journey settings <<'SCRIPT'
# The settings screen and its three choosers in English, then in Vietnamese.
wait-until text Setting
tap-text Setting
wait-until name LEVEL_ROW
wait 0.2
shot @OUT@/settings-en.png
tap-name LEVEL_ROW
wait-until text GRAND MASTER
shot @OUT@/level-chooser-en.png
tap-name BACK_BTN
wait-until name ENGINE_ROW
tap-name ENGINE_ROW
wait-until name HAQIKID_ROW
shot @OUT@/engine-chooser-en.png
tap-name BACK_BTN
wait-until name SKIN_ROW
tap-name SKIN_ROW
wait-until image style_board_6.jpg
shot @OUT@/theme-chooser-en.png
tap-image style_board_3.jpg
wait 0.2
shot @OUT@/theme-preview.png
wait 1
tap-name BACK_BTN
wait-until name VIETNAMESE_FLAG
tap-name VIETNAMESE_FLAG
wait 0.2
shot @OUT@/settings-vi.png
tap-name LEVEL_ROW
wait-until text ĐẠI KIỆN TƯỚNG
shot @OUT@/level-chooser-vi.png
tap-name BACK_BTN
wait-until name ENGINE_ROW
tap-name ENGINE_ROW
wait-until name HAQIKID_ROW
shot @OUT@/engine-chooser-vi.png
tap-name BACK_BTN
wait-until name SKIN_ROW
tap-name SKIN_ROW
wait-until image style_board_6.jpg
shot @OUT@/theme-chooser-vi.png
SCRIPT

journey puzzle <<'SCRIPT'
# Puzzle 1 after the player's first move and the computer's forced answer, the game-over
# panel after the mate, and the chooser with the solved puzzle checked.
wait-until text Endgame
tap-text Endgame
wait-until image next_btn.png
move g6g9
wait-until name THINKING_LEFT
wait 0.5
shot @OUT@/puzzle.png
move g9f9
wait-until text Human win!
wait 0.5
shot @OUT@/puzzle-solved.png
tap-image new_game_frame.png
wait-until text 2/160
tap-image puzzle_select_btn.png
wait-until image puzzle_frame.png
wait 0.5
shot @OUT@/puzzle-chooser.png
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

journey forgo <<'SCRIPT'
# The handicap configuration with three pieces forgone, then the handicap game after two
# moves each.
wait-until text Forgo Pieces
tap-text Forgo Pieces
wait-until text Configure The Board
tap-name XDT
tap-name MXP
tap-name TXX
shot @OUT@/forgo-config.png
tap-name CONFIRM_FORGO
wait-until image setting_btn.png
move h2e2
wait-until name THINKING_LEFT 30
move h0g2
wait-until name THINKING_LEFT 30
shot @OUT@/forgo-game.png
SCRIPT

journey editor <<'SCRIPT'
# The board editor: a rook ending set up with a soldier behind its river bank (the reason
# shown, the play buttons off), then mended and played as red against the computer.
wait-until text Single Player
tap-text Set Up
wait-until name EDITOR_TRAY
tap-name TRAY_RED_CHARIOT
tap-name CELL_a0
tap-name TRAY_RED_SOLDIER
tap-name CELL_c1
shot @OUT@/editor-fault.png
tap-name TRAY_RED_SOLDIER
tap-name CELL_c1
tap-name CELL_c5
shot @OUT@/editor.png
tap-name PLAY_RED
wait-until name MAIN_SCENE_LAYER
move a0a1
wait-until name THINKING_LEFT 30
wait 0.5
shot @OUT@/editor-game.png
SCRIPT

}

shoot_all
shots="$out/landscape"
window=(--window 1920x1080)
mkdir -p "$shots"
shoot_all
ls -1 "$out"/*.png "$out"/landscape/*.png

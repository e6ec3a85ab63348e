#!/usr/bin/env bash
# Start-up time and resident memory of the built game, measured on whole processes.
#   scripts/measure.sh [BUILD_DIR]      (default: build)
# 1. Process start to the first frame of the main menu, headless (best and median of 10
#    runs; each run quits at the menu's first frame, so the exit is counted too).
# 2. Peak resident memory of a game against the computer (three moves each), headless and,
#    when xvfb-run is installed, in a window on a virtual display.
# 3. With xvfb-run: processor time at rest in a window (the menu, and a game waiting for the
#    player's move), as a share of one core over ten seconds.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
game="$build/riverline"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

printf 'wait-until text Single Player\nquit\n' >"$work/menu.txt"
cat >"$work/game.txt" <<'SCRIPT'
wait-until text Single Player
tap-text Single Player
wait-until image undo_rect_btn.png
move h2e2
wait 1.5
move h0g2
wait 1.5
move i0h0
wait 2
quit
SCRIPT

times=()
for i in $(seq 1 10); do
  start=$(date +%s%N)
  SDL_VIDEODRIVER=dummy "$game" --headless --data-dir "$work/start-$i" --script "$work/menu.txt"
  times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start to menu, headless: best ${sorted[0]} ms, median ${sorted[5]} ms"

peak_of() {
  local out="$work/time.txt"
  /usr/bin/time -o "$out" -f '%M' "$@" >/dev/null 2>&1
  echo $(( $(tail -1 "$out") / 1024 ))
}
echo "game against the computer, headless: $(SDL_VIDEODRIVER=dummy peak_of "$game" --headless \
  --data-dir "$work/game-headless" --script "$work/game.txt") MB peak resident"
if command -v xvfb-run >/dev/null; then
  echo "game against the computer, window under Xvfb: $(env -u SDL_VIDEODRIVER xvfb-run -a \
    -s '-screen 0 1280x1024x24' /usr/bin/time -o "$work/xvfb.txt" -f '%M' "$game" \
    --data-dir "$work/game-window" --script "$work/game.txt" >/dev/null 2>&1;
    echo $(( $(tail -1 "$work/xvfb.txt") / 1024 ))) MB peak resident"
else
  echo "window under Xvfb: skipped (xvfb-run is not installed)"
fi

# A script without quit leaves the window running on its own once it has brought the game
# where it should rest; the share of a core is read off /proc over ten seconds after that.
printf 'wait-until text Single Player\n' >"$work/rest-menu.txt"
cat >"$work/rest-game.txt" <<'SCRIPT'
wait-until text Single Player
tap-text Single Player
wait-until image undo_rect_btn.png
move h2e2
wait-until name THINKING_LEFT 30
SCRIPT
cat >"$work/rest.sh" <<'REST'
#!/usr/bin/env bash
# rest.sh GAME DATA_DIR SCRIPT: percent of one core the game uses at rest
"$1" --data-dir "$2" --script "$3" >/dev/null 2>&1 &
pid=$!
sleep 8
before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
sleep 10
after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
kill "$pid"
wait "$pid" 2>/dev/null || true
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", t * 100 / hz / 10 }'
REST
chmod +x "$work/rest.sh"
if command -v xvfb-run >/dev/null; then
  for place in menu game; do
    label=$([[ $place == menu ]] && echo "the menu" || echo "a game waiting for the player")
    echo "at rest in a window under Xvfb, $label: $(env -u SDL_VIDEODRIVER xvfb-run -a \
      -s '-screen 0 1280x1024x24' "$work/rest.sh" "$game" "$work/rest-$place" \
      "$work/rest-$place.txt") % of a core"
  done
fi

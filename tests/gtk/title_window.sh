#!/usr/bin/env bash
# The program as a player starts it, in the real window on a virtual X server: within 10 s
# of the start the logo has given way to the start select, and the story card "2" has led to
# that story's title. What X shows in the window's client area must equal the headless
# player's golden frames pixel for pixel; the client area sits below the menu bar, so it is
# found from the window's geometry.
# title_window.sh PROGRAM GAME_FOLDER GOLDEN_FOLDER (run under xvfb-run)
set -euo pipefail
program=$(realpath "$1") game=$(realpath "$2") goldens=$(realpath "$3")
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/real-window-run.sh"
xdotool mousemove 0 0
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
start=$(now_ms)
"$run/corvanel3" >"$run/out.txt" 2>&1 &
pid=$!
elapsed_ms() { echo $(( $(now_ms) - start )); }

window=""
while [ -z "$window" ] && (( $(elapsed_ms) < 10000 )); do
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: the program ended"; cat "$run/out.txt"; exit 1; }
  window=$(xdotool search --onlyvisible --name '^Corvanel3$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] || sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window within 10 s"; exit 1; }
echo "window mapped $(elapsed_ms) ms after the start"
# The drawing area is the window's bottom 800 x 600.
client() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  client_x=$X client_y=$((Y + HEIGHT - 600))
}

# Waits until the client area shows the golden frame, until 10 s after the start.
shows() {
  local golden=$1 shot="$run/shot.png" differ
  while (( $(elapsed_ms) < 10000 )); do
    client
    import -window root -crop "800x600+${client_x}+${client_y}" +repage "$shot"
    differ=$(compare -metric AE "$shot" "$goldens/$golden" null: 2>&1 || true)
    if [ "$differ" = 0 ]; then
      echo "$golden shown $(elapsed_ms) ms after the start"
      return 0
    fi
    sleep 0.2
  done
  echo "FAIL: $golden not shown within 10 s ($differ pixels differ at the end)"
  cp "$shot" "${TMPDIR:-/tmp}/title-window-$golden"
  echo "last screenshot: ${TMPDIR:-/tmp}/title-window-$golden"
  cat "$run/out.txt"
  return 1
}

shows title-start-select.png
echo "client area at $client_x,$client_y"
# Story "2": pressed and held as a hand does, then the pointer where the title has no
# button.
xdotool mousemove $((client_x + 640)) $((client_y + 320))
sleep 0.2
xdotool mousedown 1
sleep 0.15
xdotool mouseup 1
sleep 0.1
xdotool mousemove $((client_x + 300)) $((client_y + 150))
shows title-story-2.png
kill -0 "$pid" || { echo "FAIL: the program ended"; exit 1; }

#!/usr/bin/env bash
# The real program's processor time in its steady states, as a player meets them: story 1
# started from the start select and its title, then the time the process spends (all its
# threads, from /proc/PID/stat) while a line types and while a page waits for its click.
# window_cpu.sh PROGRAM GAME_FOLDER GOLDEN_FOLDER [WAIT_SECONDS] (run under xvfb-run; needs
# xdotool and ImageMagick). Prints the share of one core of each.
set -euo pipefail
program=$(realpath "$1") game=$(realpath "$2") goldens=$(realpath "$3") wait_s=${4:-30}
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/real-window-run.sh"
xdotool mousemove 0 0
"$run/corvanel3" >"$run/out.txt" 2>&1 &
pid=$!
tick=$(getconf CLK_TCK)
window=""
for _ in $(seq 200); do
  window=$(xdotool search --onlyvisible --name '^Corvanel3$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.05
done
[ -n "$window" ] || { echo "FAIL: no window"; cat "$run/out.txt"; exit 1; }
# The drawing area is the window's bottom 800 x 600; the window may still move as it maps.
client() {
  eval "$(xdotool getwindowgeometry --shell "$window")"
  cx=$X cy=$((Y + HEIGHT - 600))
}
shows() {
  for _ in $(seq 100); do
    client
    import -window root -crop "800x600+${cx}+${cy}" +repage "$run/shot.png"
    [ "$(compare -metric AE "$run/shot.png" "$goldens/$1" null: 2>&1 || true)" = 0 ] && return 0
    sleep 0.1
  done
  echo "FAIL: $1 not shown"
  exit 1
}
# Pressed and held as a hand does, the pointer over the button a moment before.
click() {
  xdotool mousemove $((cx + $1 + 1)) $((cy + $2))
  sleep 0.1
  xdotool mousemove $((cx + $1)) $((cy + $2))
  sleep 0.2
  xdotool mousedown 1
  sleep 0.15
  xdotool mouseup 1
  # The game reads the pointer once a frame: it is still over the button when the release is read.
  sleep 0.2
}
# Processor ticks of the process so far (user and system, every thread).
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
now() { date +%s.%N; }
# Share of a core between two samples: ticks and seconds.
share() { awk -v t="$1" -v s="$2" -v k="$tick" 'BEGIN { printf "%.2f", 100 * t / k / s }'; }

shows title-start-select.png
click 160 320
shows title-story-1.png
sleep 0.5
click 675 320
xdotool mousemove $((cx + 300)) $((cy + 150))
sleep 0.3
import -window root -crop "800x600+${cx}+${cy}" +repage "$run/shot.png"
[ "$(compare -metric AE "$run/shot.png" "$goldens/title-story-1.png" null: 2>&1 || true)" != 0 ] ||
  { echo "FAIL: the title's new game did not start the story"; cp "$run/shot.png" "${TMPDIR:-/tmp}/window-cpu-fail.png"; exit 1; }
# The first line types from about a second after the new game (after the fade in).
sleep 1.3
t0=$(ticks) s0=$(now)
sleep 2.2
t1=$(ticks) s1=$(now)
typing_ticks=$((t1 - t0))
typing_s=$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')
# Then it waits for the click.
sleep 2
t0=$(ticks) s0=$(now)
sleep "$wait_s"
t1=$(ticks) s1=$(now)
wait_ticks=$((t1 - t0))
wait_secs=$(awk -v a="$s0" -v b="$s1" 'BEGIN { print b - a }')
# The next lines: each clicked on, its picture changed, then typed for a while.
for _ in 1 2 3 4 5 6; do
  click 300 150
  sleep 0.8
  t0=$(ticks) s0=$(now)
  sleep 1.4
  t1=$(ticks) s1=$(now)
  typing_ticks=$((typing_ticks + t1 - t0))
  typing_s=$(awk -v a="$s0" -v b="$s1" -v c="$typing_s" 'BEGIN { print c + b - a }')
  sleep 4
done
import -window root -crop "800x600+${cx}+${cy}" +repage "${TMPDIR:-/tmp}/window-cpu-last.png"
echo "while text types: $(share "$typing_ticks" "$typing_s") % of a core ($typing_ticks ticks in ${typing_s} s)"
echo "while a page waits for its click: $(share "$wait_ticks" "$wait_secs") % of a core ($wait_ticks ticks in ${wait_secs} s)"

#!/usr/bin/env bash
# The program as a process: a start without a display, and a termination signal on a
# running game. Usage: program-process.sh PROGRAM GAME_FOLDER
set -u
program=$1
game=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The single-instance lock of its own: a game running elsewhere under this user (another
# run of this test) would otherwise make this start end at once.
export XDG_RUNTIME_DIR="$work"

# No display: a message on stderr and a non-zero exit, at once.
env -u DISPLAY -u WAYLAND_DISPLAY "$program" >"$work/out" 2>"$work/err"
code=$?
if [ "$code" -eq 0 ]; then echo "FAIL: started without a display and exited 0"; fail=1; fi
if ! grep -q "display" "$work/err"; then echo "FAIL: no word about the display on stderr:"; cat "$work/err"; fail=1; fi

# SIGTERM while the game runs: System.dat written, exit code 0. The program runs from a
# copy of the game folder, as it reads and writes the folder it lives in.
cp -r "$game" "$work/game"
rm -rf "$work/game/SaveData"
"$work/game/$(basename "$program")" >"$work/out" 2>&1 &
pid=$!
for _ in $(seq 50); do
  [ -d "$work/game/SaveData" ] && break
  sleep 0.1
done
sleep 0.5
kill -TERM "$pid"
wait "$pid"
code=$?
if [ "$code" -ne 0 ]; then echo "FAIL: SIGTERM ended the game with exit code $code"; cat "$work/out"; fail=1; fi
if [ ! -s "$work/game/SaveData/System.dat" ]; then echo "FAIL: SIGTERM left no SaveData/System.dat"; fail=1; fi
[ "$fail" -eq 0 ] && echo "no display: non-zero exit and a message; SIGTERM: exit 0 and System.dat written"
exit $fail

# Sourced by the scripts that run the real program under Xvfb (needs $program and $game).
# The program works in a run folder of its own: a copy, with the game's data linked, so
# that its SaveData is the run's; with a single-instance lock of its own, as a game
# running elsewhere under this user would end this start. At exit the program (its pid in
# $pid once started) is killed, SIGKILL as nothing of it needs keeping, and the folder goes.
run=$(mktemp -d)
pid=""
export XDG_RUNTIME_DIR="$run"
finish() {
  [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null || true
  rm -rf "$run"
}
trap finish EXIT
cp "$program" "$run/corvanel3"
for data in "$game"/*/; do
  name=$(basename "$data")
  [ "$name" = SaveData ] || ln -s "$data" "$run/$name"
done

#!/usr/bin/env bash
# Configures and builds into a build folder: build.sh [folder] [extra cmake options...]
# The options given are the whole configuration: when they differ from the ones the folder
# was configured with, the cache is dropped and the folder configured afresh, so an option
# of an earlier run never sticks. JOBS sets the parallel jobs (the number of cores).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=${1:-build}
shift || true
build="$root/$folder"
stamp="$build/.configured-with"
wanted=$(printf '%s\n' "$@")
fresh=()
if [ -f "$build/CMakeCache.txt" ] && { [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; }; then
  echo "build.sh: options changed, configuring $folder afresh"
  fresh=(--fresh)
fi
rm -f "$stamp"
cmake "${fresh[@]}" -S "$root" -B "$build" "$@" >/dev/null
printf '%s' "$wanted" >"$stamp"
cmake --build "$build" -j "${JOBS:-$(nproc)}"

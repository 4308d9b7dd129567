#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 20) on its
# seed corpus fuzz/corpus/<name>/ (copied, so the committed seeds stay as they are).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
[ ${#targets[@]} -eq 0 ] && { echo "no fuzz targets"; exit 0; }
CC=clang CXX=clang++ cmake -S "$root" -B "$root/fuzz-build" -DCORVANEL_FUZZ=ON -DCORVANEL_GTK=OFF \
  -DCORVANEL_TESTS=OFF -DCORVANEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/fuzz-build" -j "$(nproc)" >/dev/null
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  work=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
  echo "fuzz_$name: ${seconds}s"
  "$root/fuzz-build/fuzz/fuzz_$name" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done

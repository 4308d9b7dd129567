#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for N seconds (default 20) on its
# seed corpus fuzz/corpus/<name>/ (copied, so the committed seeds stay as they are).
# Any sanitizer report ends the target's run and fails the script; the whole output of a
# failed run is printed, and the input that failed is kept in fuzz-build/artifacts/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shopt -s nullglob
targets=("$root"/fuzz/*.cpp)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz.sh: no fuzz targets in $root/fuzz" >&2
  exit 1
fi
CC=clang CXX=clang++ cmake -S "$root" -B "$root/fuzz-build" -DCORVANEL_FUZZ=ON -DCORVANEL_GTK=OFF \
  -DCORVANEL_TESTS=OFF -DCORVANEL_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/fuzz-build" -j "${JOBS:-$(nproc)}" >/dev/null
artifacts="$root/fuzz-build/artifacts"
mkdir -p "$artifacts"
failed=()
for src in "${targets[@]}"; do
  name=$(basename "$src" .cpp)
  program="$root/fuzz-build/fuzz/fuzz_$name"
  if [ ! -x "$program" ]; then
    echo "fuzz_$name: not built" >&2
    failed+=("$name")
    continue
  fi
  work=$(mktemp -d)
  log=$(mktemp)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$work/"
  echo "fuzz_$name: ${seconds}s"
  status=0
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$program" -max_total_time="$seconds" -rss_limit_mb=2048 \
    -print_final_stats=0 -artifact_prefix="$artifacts/$name-" "$work" >"$log" 2>&1 || status=$?
  # A report that did not stop the run still fails it.
  if [ "$status" -ne 0 ] || grep -qE 'runtime error:|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)' "$log"; then
    echo "fuzz_$name: FAILED (exit $status)" >&2
    cat "$log" >&2
    failed+=("$name")
  else
    grep -E '^Done [0-9]+ runs' "$log" || tail -n 1 "$log"
  fi
  rm -rf "$work" "$log"
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz.sh: failed: ${failed[*]}" >&2
  exit 1
fi

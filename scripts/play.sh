#!/usr/bin/env bash
# Installs what is missing, builds, lays out the sample game and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh" build
exec "$root/build/game/corvanel3"

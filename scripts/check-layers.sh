#!/usr/bin/env bash
# The wall around the desktop toolkits: their headers are included only in host/ (the
# backends) and app/ (start-up). Tests may reach a real backend to drive it (SDL's virtual
# joystick, the GTK window) and are not checked. Lists every include across the wall and
# fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
toolkits='SDL[^">]*|gtk/[^">]*|gdk/[^">]*|gst/[^">]*|ft2build\.h|fontconfig/[^">]*|iconv\.h|alsa/[^">]*'
found=$(git ls-files --cached --others --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp' |
  grep -vE '^(host|app|tests)/' |
  xargs -r grep -snE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($toolkits)[\">]" || true)
if [ -n "$found" ]; then
  echo "toolkit headers included outside host/ and app/:"
  echo "$found"
  exit 1
fi
echo "layers: toolkit headers only in host/ and app/"

#!/usr/bin/env bash
# The layers of the source tree, checked on the includes (the link order checks the rest):
#  1. the desktop toolkits' headers are included only in host/ (the backends) and app/
#     (start-up); tests may reach a real backend to drive it (SDL's virtual joystick, the
#     GTK window) and are not checked;
#  2. each library includes only its own headers and those of the libraries below it, as
#     its CMakeLists links them.
# Lists every include across a wall and fails when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
sources() { git ls-files --cached --others --exclude-standard -- '*.c' '*.cc' '*.cpp' '*.h' '*.hpp'; }
status=0

toolkits='SDL[^">]*|gtk/[^">]*|gdk/[^">]*|X11/[^">]*|xcb/[^">]*|gst/[^">]*|ft2build\.h|fontconfig/[^">]*|iconv\.h|alsa/[^">]*'
found=$(sources | grep -vE '^(host|app|tests)/' |
  xargs -r grep -snE "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($toolkits)[\">]" || true)
if [ -n "$found" ]; then
  echo "toolkit headers included outside host/ and app/:"
  echo "$found"
  status=1
fi

# The library a path belongs to; empty for the programs, tools and tests above them all.
library() {
  case "$1" in
    records/*) echo records ;;
    host/sdl/*) echo host_sdl ;;
    host/gtk/*) echo host_gtk ;;
    host/alsa/*) echo host_alsa ;;
    host/*) echo host ;;
    resources/*) echo resources ;;
    platform/frame/*) echo frame ;;
    platform/*) echo platform ;;
    graphics/* | sound/* | screens/* | game/* | simulation/* | dialogs/* | program/*) echo "${1%%/*}" ;;
  esac
}
# What each library may include besides itself: everything below it.
declare -A below=(
  [records]=""
  [host]=""
  [host_sdl]="host"
  [host_gtk]="host"
  [host_alsa]="host"
  [resources]="host"
  [platform]="resources host records"
  [graphics]="platform resources host records"
  [sound]="platform resources host records"
  [frame]="sound graphics platform resources host records"
  [screens]="frame sound graphics platform resources host records"
  [dialogs]="frame sound graphics platform resources host records"
  [game]="dialogs screens frame sound graphics platform resources host records"
  [simulation]="game dialogs screens frame sound graphics platform resources host records"
  [program]="simulation game dialogs screens frame sound graphics platform resources host records"
)
upward=""
while IFS= read -r file; do
  from=$(library "$file")
  [ -n "$from" ] || continue
  while IFS=: read -r line target; do
    to=$(library "$target")
    [ -n "$to" ] && [ "$to" != "$from" ] || continue
    case " ${below[$from]} " in *" $to "*) continue ;; esac
    upward+="$file:$line: $from includes $target ($to)"$'\n'
  done < <(grep -snE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
    sed -E 's|^([0-9]+):[^"]*"([^"]+)".*|\1:\2|' || true)
done < <(sources)
if [ -n "$upward" ]; then
  echo "includes of a library that is not below the includer:"
  printf '%s' "$upward"
  status=1
fi

[ $status -eq 0 ] && echo "layers: every include stays in its library or goes down"
exit $status

#!/usr/bin/env bash
# Runs a command on the virtual display with a window manager that does full screen.
set -u
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
"$@"
code=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $code

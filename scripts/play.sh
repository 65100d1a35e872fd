#!/usr/bin/env bash
# Sets up, builds and runs Dustline: the desktop player when a display is there, otherwise a
# headless run that prints its outcome. Extra arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/release/app/desktop/dustline ]; then
  exec build/release/app/desktop/dustline "$@"
fi
# Headless: the scripted player plays the first desert level, unless told otherwise.
if [ "$#" -eq 0 ]; then
  set -- --scene desert_1 --player scripted --seed 1 --report json
fi
exec build/release/app/sim/dustline-sim "$@"

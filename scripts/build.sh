#!/usr/bin/env bash
# Configures and builds one preset: scripts/build.sh debug|release|asan
set -euo pipefail
preset=${1:-debug}
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$jobs"

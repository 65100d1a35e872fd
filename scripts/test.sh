#!/usr/bin/env bash
# Sets up, builds and runs every test. With "asan" as argument it uses the sanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-debug}
scripts/setup.sh
scripts/build.sh "$preset"
ctest --preset "$preset" -j "$(nproc 2>/dev/null || echo 2)"

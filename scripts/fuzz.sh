#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer target for the given seconds (default 60) over
# its seed corpus fuzz/corpus/<target>/, one target after the other. Fails on the first crash,
# hang (an input taking longer than 10 s), memory blow-up or sanitizer report, with the input
# kept under build/fuzz/artifacts/. New inputs a run finds go to build/fuzz/found/<target>/
# (kept between runs, never into the committed seeds); copy the ones worth keeping by hand.
#
#   scripts/fuzz.sh [seconds]          every target
#   scripts/fuzz.sh seconds target...  only these
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
shift || true
case "$seconds" in
  ''|*[!0-9]*|0) echo "fuzz: the time per target must be a whole number of seconds above 0, got '$seconds'" >&2; exit 2 ;;
esac

scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

if [ $# -eq 0 ]; then
  set -- $(cd fuzz/corpus && ls -d */ | tr -d /)
fi
mkdir -p build/fuzz/artifacts
for target in "$@"; do
  program=build/fuzz/fuzz/$target
  [ -x "$program" ] || { echo "fuzz: no target '$target' (fuzz/CMakeLists.txt builds them)" >&2; exit 2; }
  found=build/fuzz/found/$target
  mkdir -p "$found"
  echo "fuzz: $target for $seconds s"
  start=$(date +%s)
  "$program" "$found" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/artifacts/$target-" 2>"build/fuzz/$target.log" || {
    tail -n 60 "build/fuzz/$target.log" >&2
    echo "fuzz: $target failed; the input is under build/fuzz/artifacts/" >&2
    exit 1
  }
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "build/fuzz/$target.log")
  echo "fuzz: $target ran ${runs:-?} inputs in $(( $(date +%s) - start )) s, no finding"
done

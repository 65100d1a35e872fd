#!/usr/bin/env bash
# One short balance run end to end: the tool starts the simulator, and its report names the level.
# Expects BALANCE_TOOL and SIM in the environment.
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }

"$BALANCE_TOOL" --seeds 1 --levels tutorial --out "$dir/out" --jobs 2 --sim "$SIM" 2>"$dir/err" ||
  fail "the tool ended with $?: $(cat "$dir/err")"
grep -q '^| tutorial | Rifle | 1 |' "$dir/out/balance.md" || fail "balance.md names no tutorial row: $(cat "$dir/out/balance.md")"
grep -q '<circle class="win-rate"' "$dir/out/balance.svg" || fail "balance.svg has no point"
grep -q 'tutorial (level 1 of 1): 1/1 runs done' "$dir/err" || fail "no progress on stderr: $(cat "$dir/err")"
[ ! -e "$dir/out/runs" ] || fail "a successful run left its folder behind"

# A simulator that fails is named with its command and exit code.
printf '#!/bin/sh\necho broken >&2\nexit 3\n' >"$dir/failing-sim"
chmod +x "$dir/failing-sim"
if "$BALANCE_TOOL" --seeds 1 --levels tutorial --out "$dir/bad" --sim "$dir/failing-sim" 2>"$dir/err"; then
  fail "a failing simulator went unreported"
fi
grep -qF "a run failed: $dir/failing-sim --scene tutorial" "$dir/err" || fail "no command in: $(cat "$dir/err")"
grep -q 'exit code 3' "$dir/err" || fail "no exit code in: $(cat "$dir/err")"
grep -q broken "$dir"/bad/runs/*/stderr.txt || fail "the failed run's log was not kept"

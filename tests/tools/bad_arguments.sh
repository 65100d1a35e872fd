#!/usr/bin/env bash
# Every program of ours refuses a bad command line with exit code 2 and a message naming what is
# wrong, before it opens or writes anything, and answers --help with its usage and exit code 0.
# Expects DUSTLINE (empty when the desktop player is not built), SIM, CONTENT_TOOL, SAVE_TOOL and
# WEAPON_TOOL and BALANCE_TOOL in the environment.
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
touch "$dir/a-file"
file=$dir/a-file
data=$dir/data

declare -A programs=([dustline]=${DUSTLINE:-} [dustline-sim]=$SIM [dustline-content]=$CONTENT_TOOL
  [dustline-save]=$SAVE_TOOL [dustline-weapon-data]=$WEAPON_TOOL [dustline-balance]=$BALANCE_TOOL)

for name in "${!programs[@]}"; do
  [ -n "${programs[$name]}" ] || continue
  for help in --help -h; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "${programs[$name]}" "$help") || fail "$name $help ended with $?"
    grep -q "^usage: $name" <<<"$out" || fail "$name $help printed no usage: $out"
  done
done

# One refused command line per line: the program, the fragment its message must hold, then its
# words, all separated by '|' so that a value can hold spaces.
mismatches=0
while IFS='|' read -r name fragment args_text; do
  program=${programs[$name]}
  [ -n "$program" ] || continue
  IFS='|' read -r -a args <<<"$args_text"
  set +e
  err=$(env -u DISPLAY -u WAYLAND_DISPLAY "$program" "${args[@]}" 2>&1 >/dev/null)
  code=$?
  set -e
  [ "$code" -eq 2 ] || { echo "exit code $code for: $name ${args[*]}; said: $err"; mismatches=$((mismatches + 1)); }
  grep -qF -- "$fragment" <<<"$err" ||
    { echo "the error for '$name ${args[*]}' does not say '$fragment': $err"; mismatches=$((mismatches + 1)); }
done <<TABLE
dustline|--frames needs a whole number|--frames|-1
dustline|--frames needs a whole number|--frames|99999999999
dustline|--seed needs a whole number|--seed|nan
dustline|--seed needs a value|--seed
dustline|--data-dir needs a folder|--data-dir|$file
dustline|--content-dir needs a folder|--content-dir|$file/inside
dustline|--screenshot needs a value|--screenshot
dustline|--size needs a value|--size
dustline|--size needs WIDTHxHEIGHT|--size|-540x960
dustline|--size needs WIDTHxHEIGHT|--size|nanx960
dustline|'--bogus'|--bogus
dustline-sim|--frames needs a whole number|--frames|-1
dustline-sim|--frames needs a whole number|--frames|2147483648
dustline-sim|--seed needs a whole number|--seed|-1
dustline-sim|--max-time needs a positive number|--max-time|nan
dustline-sim|--max-time needs a positive number|--max-time|-5
dustline-sim|--max-time needs a positive number|--max-time|1e39
dustline-sim|--max-time needs a positive number|--max-time|1e30
dustline-sim|--max-time needs a value|--max-time
dustline-sim|--content-dir needs a folder|--content-dir|$file
dustline-sim|--data-dir needs a folder|--data-dir|$file
dustline-sim|'stray'|stray
dustline-content|name a command|
dustline-content|unknown command 'lint'|lint
dustline-content|DIR needs a folder|check|$file
dustline-content|unknown option '--bogus'|check|--bogus
dustline-content|unexpected argument 'more'|check|$dir|more
dustline-save|name a command|--data-dir|$data
dustline-save|init needs --data-dir|init
dustline-save|--data-dir needs a value|init|--data-dir
dustline-save|--data-dir needs a folder|init|--data-dir|$file
dustline-save|--seed needs a whole number|init|--data-dir|$data|--seed|nan
dustline-save|--seed needs a whole number|init|--data-dir|$data|--seed|-1
dustline-save|--seed needs a whole number|init|--data-dir|$data|--seed|99999999999999999999
dustline-save|unexpected argument '--frames'|init|--data-dir|$data|--frames|3
dustline-save|unknown command 'wipe'|wipe|--data-dir|$data
dustline-weapon-data|--content-dir needs a value|--content-dir
dustline-weapon-data|--content-dir needs a folder|--content-dir|$file|show-items-sum|Rifle
dustline-weapon-data|unknown option '--bogus'|--bogus|show-items-sum|Rifle
dustline-weapon-data|name an operation|--content-dir|$dir
dustline-weapon-data|unknown operation 'polish'|polish|Rifle
dustline-weapon-data|name at least one weapon|show-items-sum
dustline-balance|--seeds needs a whole number|--seeds|0
dustline-balance|--seeds needs a whole number|--seeds|nan
dustline-balance|--jobs needs a whole number|--jobs|-1
dustline-balance|--seeds needs a value|--seeds
dustline-balance|--levels needs keys separated by single commas|--levels|tutorial,,desert_1
dustline-balance|--levels: 'nowhere' is no level|--levels|nowhere
dustline-balance|--out needs a folder|--out|$file
dustline-balance|--content-dir needs a folder|--content-dir|$file/inside
dustline-balance|--sim needs a value|--sim
dustline-balance|unknown argument '--bogus'|--bogus
TABLE
[ "$mismatches" -eq 0 ] || fail "$mismatches refused command lines went otherwise than the table says"
[ ! -e "$data" ] || fail "a refused command line still wrote to the data folder"

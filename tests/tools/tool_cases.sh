#!/usr/bin/env bash
# Runs one scenario of the save and weapon-data tools: tool_cases.sh <case>.
# Expects SAVE_TOOL, WEAPON_TOOL, GOLDEN and CONTENT in the environment.
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
save() { "$SAVE_TOOL" "$@" --data-dir "$dir"; }
# Runs validate on the given file text and expects failure with the given fragment.
expect_problem() {
  printf '%s' "$1" > "$dir/SaveData.dat"
  if out=$(save validate); then fail "validate accepted: $1"; fi
  grep -qF -- "$2" <<<"$out" || fail "validate did not report '$2' for $1; said: $out"
}

case "$1" in
  init-writes-the-golden-first-run-file)
    save init --seed 20261222 | grep -q '^created ' || fail "init did not report the new file"
    cmp "$dir/SaveData.dat" "$GOLDEN" || fail "first-run file differs from the golden file"
    save validate | grep -q ': sound$' || fail "validate did not call the first-run file sound"
    ;;
  init-again-loads-and-keeps-the-file)
    save init --seed 1 >/dev/null
    cp "$dir/SaveData.dat" "$dir/before"
    save init --seed 2 | grep -q '^loaded ' || fail "second init did not load"
    cmp "$dir/SaveData.dat" "$dir/before" || fail "second init changed the file"
    ;;
  show-prints-the-state)
    save init --seed 20261222 >/dev/null
    out=$(save show)
    grep -q '^player: *Player#[0-9]\{4\}$' <<<"$out" || fail "no player line: $out"
    grep -q 'current level 0 (tutorial), last 1, next 1, loop 1' <<<"$out" || fail "no progress line: $out"
    [ "$(grep -c '^  [A-Za-z]* *level 0' <<<"$out")" -eq 8 ] || fail "not eight weapons: $out"
    grep -q '^  Rifle .*owned$' <<<"$out" || fail "rifle not owned: $out"
    grep -q '^items: none$' <<<"$out" || fail "items not empty: $out"
    ;;
  show-and-validate-a-missing-file-fail)
    if save show 2>/dev/null; then fail "show succeeded without a file"; fi
    if save validate >/dev/null; then fail "validate succeeded without a file"; fi
    ;;
  bad-seeds-refused)
    for seed in "" -3 12x " 5" +5 18446744073709551616 99999999999999999999; do
      set +e
      err=$(save init --seed "$seed" 2>&1 >/dev/null)
      code=$?
      set -e
      [ "$code" -eq 2 ] || fail "exit code $code for --seed '$seed'"
      grep -qF -- "--seed needs a whole number" <<<"$err" || fail "no clear message for --seed '$seed': $err"
    done
    [ ! -e "$dir/SaveData.dat" ] || fail "a refused seed still wrote a save"
    ;;
  validate-reports-each-problem)
    good='{"UserData":{"Name":"A","UseViewAssitance":true,"UseDamageNumbers":true,"UseMusic":true,"UseSoundFX":true},"LevelData":{"LastLevelIndex":1,"CurrentLevelIndex":0,"NextLevelIndex":1,"LevelLoopNumber":1},"EquipedWeapon":0,"Weapons":[{"Name":0,"UpgradeLevel":0,"Bought":true},{"Name":1,"UpgradeLevel":0,"Bought":false},{"Name":2,"UpgradeLevel":0,"Bought":false},{"Name":3,"UpgradeLevel":0,"Bought":false},{"Name":4,"UpgradeLevel":0,"Bought":false},{"Name":5,"UpgradeLevel":0,"Bought":false},{"Name":6,"UpgradeLevel":0,"Bought":false},{"Name":7,"UpgradeLevel":0,"Bought":false}],"Items":[ITEMS]}'
    printf '%s' "${good/ITEMS/\{\"Name\":3,\"Count\":2\}}" > "$dir/SaveData.dat"
    save validate >/dev/null || fail "a sound file was refused"
    expect_problem '{"UserData":' "not valid JSON"
    expect_problem $'\xEF\xBB\xBF'"${good/ITEMS/}" "byte-order mark"
    expect_problem "${good/ITEMS/\{\"Name\":0,\"Count\":1\},\{\"Name\":0,\"Count\":2\}}" "Items[1].Name: Silver is listed more than once"
    expect_problem "${good/ITEMS/\{\"Name\":12,\"Count\":1\}}" "Items[0].Name: 12 is no kind"
    expect_problem "${good/ITEMS/\{\"Name\":1,\"Count\":-3\}}" "Items[0].Count: -3 is negative"
    expect_problem "${good/ITEMS/\{\"Name\":1\}}" "Items[0].Count: missing"
    empty="${good/ITEMS/}"
    expect_problem "${empty/\"UpgradeLevel\":0,\"Bought\":false\}\]/\"UpgradeLevel\":11,\"Bought\":false\}]}" "UpgradeLevel: 11 is outside 0 to 10"
    expect_problem "${empty/\"EquipedWeapon\":0/\"EquipedWeapon\":9}" "EquipedWeapon: 9 is no weapon"
    expect_problem "${empty/,\{\"Name\":7,\"UpgradeLevel\":0,\"Bought\":false\}/}" "Weapons: no record for Tesla"
    expect_problem "${good/\"Items\":\[ITEMS\]/\"Items\":[],\"Coins\":3}" "Coins: unknown member"
    expect_problem '{"Items":[{"Name":0,"Count":"many"}]}' "Items[0].Count: expected a 32-bit whole number"
    ;;
  init-keeps-a-damaged-file-aside)
    printf '{"UserData":{"Name":"Ana"' > "$dir/SaveData.dat"
    save init --seed 3 >/dev/null 2>&1 || fail "init failed on a damaged file"
    copies=("$dir"/SaveData.dat.corrupt-*)
    [ -f "${copies[0]}" ] || fail "no corrupt copy kept"
    [ "$(cat "${copies[0]}")" = '{"UserData":{"Name":"Ana"' ] || fail "the corrupt copy differs"
    save validate >/dev/null || fail "the new first-run file is not sound"
    ;;
  kept-crash-inputs-neither-crash-nor-hang-the-tool)
    # Each input in turn as the save: validate and show answer (0 or 1, never a crash or a wait),
    # init leaves a sound save in place.
    run() { set +e; timeout 20 "$SAVE_TOOL" "$@" --data-dir "$dir/data" >/dev/null 2>&1; code=$?; set -e; }
    plant() {
      rm -rf "$dir/data"
      mkdir "$dir/data"
      case "$1" in
        fifo) mkfifo "$dir/data/SaveData.dat" ;;
        deep) { printf '{"UserData":'; head -c 48000 /dev/zero | tr '\0' '['; head -c 48000 /dev/zero | tr '\0' ']'
                printf ',"LevelData":{}}'; } > "$dir/data/SaveData.dat" ;;
        *) cp "$1" "$dir/data/SaveData.dat" ;;
      esac
    }
    for input in "$REGRESSIONS"/*.dat deep fifo; do
      for command in validate show; do
        plant "$input"
        run "$command"
        [ "$code" -le 1 ] || fail "$command on $(basename "$input") ended with $code"
      done
      plant "$input"
      run init
      [ "$code" -eq 0 ] || fail "init on $(basename "$input") ended with $code"
      run validate
      [ "$code" -eq 0 ] || fail "no sound save after init on $(basename "$input")"
    done
    ;;
  init-never-replaces-an-unreadable-file)
    mkdir "$dir/SaveData.dat"
    echo precious > "$dir/SaveData.dat/inside"
    if save init >/dev/null 2>&1; then fail "init succeeded over an unreadable file"; fi
    [ -d "$dir/SaveData.dat" ] && [ "$(cat "$dir/SaveData.dat/inside")" = precious ] || fail "the file was touched"
    ;;
  weapon-data-operations)
    cp -r "$CONTENT" "$dir/content"
    tool() { "$WEAPON_TOOL" --content-dir "$dir/content" "$@"; }
    tool set-damage-multiplier Rifle Railgun Bat BonusGun Minigun Rocket Crossbow Tesla 2>&1
    diff -r "$CONTENT/assets/weapons" "$dir/content/assets/weapons" || fail "the shipped ladders are not linear to the hundredth"
    [ "$(tool show-items-sum Datas/Weapons/Rifle)" -gt 0 ] || fail "no item sum"
    tool reset-upgrades Bat
    [ "$(tool show-items-sum Bat)" = 0 ] || fail "reset left costs"
    [ "$(grep -c '"assets/items/cup.json"' "$dir/content/assets/weapons/bat.json")" = 3 ] || fail "reset did not use the cup three times"
    grep -q '"_price": 100' "$dir/content/assets/weapons/bat.json" || fail "reset lost other fields"
    if tool reset-upgrades Spoon 2>/dev/null; then fail "an unknown weapon was accepted"; fi
    ;;
  *)
    fail "unknown case $1"
    ;;
esac

#!/usr/bin/env bash
# Runs one scenario of the headless simulator: sim_cases.sh <case> [level]. Expects SIM and CONTENT.
set -euo pipefail

dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAILED: $*" >&2; exit 1; }
sim() { "$SIM" --content-dir "$CONTENT" --data-dir "$dir" "$@"; }

case "$1" in
  demo-by-default)
    out=$(sim --seed 3 --frames 600)
    grep -q '^demo scene: 600 frames, 10 s; patrol walked [1-9]' <<<"$out" || fail "demo run said: $out"
    ;;
  demo-scene-from-content)
    out=$(sim --scene demo --frames 90 --player idle)
    grep -q "^scene 'demo' (scenes/demo.json): 90 frames, 1.5 s; [1-9][0-9]* objects active" <<<"$out" ||
      fail "scene run said: $out"
    [ -n "$(ls "$dir/navmesh")" ] || fail "no navigation mesh cached in the data folder"
    ;;
  level-report-json)
    out=$(sim --scene desert_2 --seed 4 --player scripted --report json)
    grep -q '^desert_2: victory after ' <<<"$out" || fail "the run said: $out"
    last=$(tail -n 1 <<<"$out")
    for key in scene seed result game_time frames kills player_health progress loot; do
      grep -q "\"$key\":" <<<"$last" || fail "the report lacks $key: $last"
    done
    grep -q '"result":"victory"' <<<"$last" || fail "report: $last"
    ;;
  record-audio)
    # The first 30 s of sound, whether the run is longer (here) or shorter; 44.1 kHz 16-bit stereo.
    sim --scene desert_1 --seed 1 --player scripted --frames 2400 --record-audio "$dir/mix.wav" >/dev/null
    [ "$(head -c 4 "$dir/mix.wav")" = RIFF ] || fail "no WAV file written"
    [ "$(stat -c %s "$dir/mix.wav")" -eq $((44 + 30 * 44100 * 4)) ] || fail "not 30 s of sound"
    out=$(sim --record-audio "$dir/demo.wav" 2>&1) && fail "a recording without a scene was taken: $out"
    grep -q -- "--record-audio needs --scene" <<<"$out" || fail "without a scene it said: $out"
    ;;
  idle-times-out)
    out=$(sim --scene desert_2 --seed 4 --player idle --max-time 20)
    grep -q '^desert_2: timeout after 20.0 s' <<<"$out" || fail "the run said: $out"
    ;;
  ad-policies)
    # The idle player dies in desert_1 and answers the revival offer by each policy in turn.
    for policy in watch:1:true close-early:0:true skip:0:false; do
      IFS=: read -r ads watched revived <<<"$policy"
      last=$(sim --scene desert_1 --seed 1 --player idle --ads "$ads" --report json | tail -n 1)
      grep -q "\"ads_watched\":$watched,\"revived\":$revived}" <<<"$last" || fail "--ads $ads reported: $last"
    done
    ;;
  unknown-scene-fails)
    if err=$(sim --scene no_such_scene 2>&1); then fail "an unknown scene succeeded"; fi
    grep -q 'no_such_scene' <<<"$err" || fail "the error does not name the scene: $err"
    ;;
  unknown-player-refused)
    set +e
    err=$(sim --player nobody_here 2>&1)
    code=$?
    set -e
    [ "$code" -eq 2 ] || fail "exit code $code for an unknown player"
    grep -q "unknown player 'nobody_here' (known: idle" <<<"$err" || fail "said: $err"
    ;;
  weapon-choice)
    out=$(sim --scene desert_1 --seed 2 --player idle --max-time 3 --weapon ROCKET --report json)
    grep -q '^desert_1: timeout after 3.0 s.*, weapon Rocket$' <<<"$out" || fail "the run said: $out"
    grep -q '"weapon":"Rocket"' <<<"$(tail -n 1 <<<"$out")" || fail "report: $out"
    set +e
    err=$(sim --scene desert_1 --weapon laser 2>&1)
    code=$?
    set -e
    [ "$code" -eq 2 ] || fail "exit code $code for an unknown weapon"
    grep -q -- "--weapon knows rifle, railgun, bat, bonusgun, minigun, rocket, crossbow, tesla, got 'laser'" <<<"$err" ||
      fail "said: $err"
    ;;
  scene-by-key-file-name-or-path)
    for scene in desert_1 desert_1.json scenes/desert_1.json "$CONTENT/scenes/desert_1.json"; do
      out=$(sim --scene "$scene" --frames 1) || fail "--scene $scene failed: $out"
      grep -q "^scene 'desert_1' (scenes/desert_1.json): 1 frames" <<<"$out" || fail "--scene $scene said: $out"
    done
    ;;
  bad-arguments)
    touch "$dir/a-file"
    # One refused command line per line, its words separated by '|' so that a value can hold spaces.
    while IFS='|' read -r -a args; do
      set +e
      err=$(sim --scene desert_2 "${args[@]}" 2>&1 >/dev/null)
      code=$?
      set -e
      [ "$code" -eq 2 ] || fail "exit code $code for: ${args[*]}"
      grep -qF -- "${args[0]}" <<<"$err" || fail "the error for '${args[*]}' does not name ${args[0]}: $err"
    done <<EOF
--frames|-4
--frames| 4
--seed|x
--seed| 5
--seed|99999999999999999999
--scene
--bogus
--max-time|0
--max-time|x
--max-time| 3
--max-time|+3
--max-time|inf
--max-time|1e99
--report|xml
--levels|0
--levels|x
--levels|1001
--ads|sometimes
--data-dir|$dir/a-file
--data-dir|$dir/a-file/inside
EOF
    [ ! -e "$dir/SaveData.dat" ] || fail "a refused command line still played and saved"
    ;;
  campaign-report-json)
    out=$(sim --campaign --levels 1 --seed 1 --report json 2>/dev/null) || fail "the campaign failed: $out"
    grep -q '^tutorial: victory after ' <<<"$out" || fail "the campaign said: $out"
    grep -q '^campaign speed: ' <<<"$out" || fail "no speed figure: $out"
    last=${out##*$'\n'}
    for key in result runs scene stars weapon progress level_loop stock weapons; do
      grep -q "\"$key\":" <<<"$last" || fail "the report lacks $key: $last"
    done
    grep -q '"result":"completed"' <<<"$last" || fail "report: $last"
    ;;
  campaign-plays-a-loop)
    # The tutorial and the nine levels of the first loop from a fresh data folder (under the
    # sanitizers in the asan preset): every level won, the save at the second loop's first level.
    out=$(sim --campaign --levels 10 --seed 1 --data-dir "$dir" --report json 2>/dev/null) || fail "the campaign failed: $out"
    last=${out##*$'\n'}
    grep -q '"result":"completed"' <<<"$last" || fail "report: $last"
    grep -q '"levels_won":10' <<<"$last" || fail "report: $last"
    grep -q '"current_level_index":2' <<<"$last" || fail "the loop did not wrap to desert_1: $last"
    grep -q '"level_loop":2' <<<"$last" || fail "the loop number: $last"
    ;;
  campaign-names-a-missing-level)
    # The save names desert_2 next, and this copy of the content has lost its scene.
    mkdir "$dir/content" "$dir/data"
    cp -r "$CONTENT"/. "$dir/content"
    rm "$dir/content/scenes/desert_2.json"
    printf '%s' '{"LevelData":{"CurrentLevelIndex":3}}' >"$dir/data/SaveData.dat"
    if err=$("$SIM" --content-dir "$dir/content" --data-dir "$dir/data" --campaign --levels 2 2>&1 >/dev/null); then
      fail "a campaign into a missing level succeeded"
    fi
    grep -q '"desert_2"' <<<"$err" || fail "the error does not name the level: $err"
    ;;
  scripted-player-ends-the-level)
    # sim_cases.sh scripted-player-ends-the-level LEVEL: won or lost, never timed out, from a fresh
    # save at each seed.
    for seed in 2 3 4; do
      rm -rf "$dir"/*
      out=$(sim --scene "$2" --player scripted --seed "$seed" --report json 2>/dev/null) || fail "$2 seed $seed: $out"
      grep -qE '"result":"(victory|defeat)"' <<<"${out##*$'\n'}" || fail "$2 seed $seed did not end: $out"
    done
    ;;
  *)
    fail "unknown case $1"
    ;;
esac

#!/usr/bin/env bash
# Plays the whole game again and again in one process and shows, loop by loop, that it holds
# steady: resident memory, open files and the world's objects as each level is left, and every
# level won. Then it plays the same loops again, each in a process of its own that carries on from
# the save the one before left, and checks that every run came out the same: nothing a loop leaves
# behind in the process changes the next. Usage: scripts/soak.sh [LOOPS (default 10)] [SEED (default 1)]
set -euo pipefail
cd "$(dirname "$0")/.."
loops=${1:-10}
seed=${2:-1}
if ! [[ "$loops" =~ ^[1-9][0-9]*$ ]] || ! [[ "$seed" =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/soak.sh [LOOPS] [SEED]  (whole numbers; LOOPS at least 1)" >&2
  exit 2
fi
scripts/build.sh release >/dev/null
data=$(mktemp -d)
apart=$(mktemp -d)
trap 'rm -rf "$data" "$apart"' EXIT
sim=build/release/app/sim/dustline-sim
levels=$((loops * 9 + 1))  # the tutorial, then the nine levels of each loop
echo "soak: $loops loops ($levels levels), seed $seed" >&2
# A campaign that ends early still reports what it played; the table below says why it ended.
"$sim" --campaign --levels "$levels" --seed "$seed" --data-dir "$data" \
  --report json 2>/dev/null | tail -n 1 >"$data/report.json" || true
echo "soak: the same loops one process each" >&2
for ((loop = 1; loop <= loops; loop++)); do
  # The first process also plays the tutorial; each one after it starts from the saved progress.
  "$sim" --campaign --levels $((loop == 1 ? 10 : 9)) --seed "$seed" --data-dir "$apart" \
    --report json 2>/dev/null | tail -n 1 >"$apart/loop-$loop.json" || true
  grep -q '"result":"completed"' "$apart/loop-$loop.json" || break  # its runs still count
done
python3 - "$data/report.json" "$apart" <<'PY'
import json, sys
report = json.load(open(sys.argv[1]))
runs = [r for r in report["runs"] if r["scene"] != "tutorial"]
if report["result"] != "completed":
    print("soak: the campaign ended early:", report.get("error"))
loops, current = [], []
for run in runs:
    current.append(run)
    if run["scene"] == "city_3" and run["result"] == "victory":
        loops.append(current)
        current = []
print("loop  runs  lost  resident MB at city_3  open files  objects  game s")
first = None
for number, loop in enumerate(loops, 1):
    end = loop[-1]
    lost = sum(r["result"] != "victory" for r in loop)
    mb = end["resident_kb"] / 1024
    first = first or mb
    print(f"{number:4}  {len(loop):4}  {lost:4}  {mb:21.1f}  {end['open_files']:10}  {end['objects']:7}"
          f"  {sum(r['game_time'] for r in loop):6.0f}")
if loops:
    growth = (loops[-1][-1]["resident_kb"] / 1024 - first) / first * 100
    print(f"memory from the first loop's end to the last's: {growth:+.1f} %")
print(f"{report['simulated_seconds']:.0f} simulated s in {report['wall_seconds']:.0f} s of wall-clock time")

def outcome(run):
    return (run["scene"], run["result"], run["kills"], run["weapon"], run["loot"])
together = report["runs"]
apart = []
for number in range(1, len(loops) + 2):  # and the loop an early end cut short
    try:
        apart += json.load(open(f"{sys.argv[2]}/loop-{number}.json"))["runs"]
    except (OSError, ValueError):
        break
pairs = list(zip(together, apart))
same = [one for one, other in pairs if outcome(one) == outcome(other)]
timed = [abs(one["game_time"] - other["game_time"]) for one, other in pairs if outcome(one) == outcome(other)]
print(f"{len(together)} runs in one process, {len(apart)} in {len(loops)} processes (one a loop): "
      f"{len(same)} with the same scene, result, kills, weapon and loot")
if timed:
    exact = sum(t < 0.005 for t in timed)
    print(f"  game time the same to 0.01 s in {exact} of them, at most {max(timed):.2f} s apart")
for index, (one, other) in enumerate(pairs):
    if outcome(one) != outcome(other):
        print(f"  run {index + 1} differs: {outcome(one)} in one process, {outcome(other)} apart")
        break
PY

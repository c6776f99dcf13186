#!/usr/bin/env bash
# A whole headless run of a real battle, start-up included: story level 15 with the autopilot
# fighting for two minutes of game time. Reports the median wall time of N runs and how many
# times faster than real time that is.
set -euo pipefail
bin_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="$bin_dir/../src/strikeline"
runs="${1:-7}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/battle.txt" <<'SCRIPT'
scene Menu
profile set LEVEL_STORY 15
mode 1
story-level 15
scene Play
bot on
wait 120
SCRIPT
game_seconds=120
times=()
for ((i = 0; i < runs; i++)); do
  rm -f "$work"/p.db*
  t0=$(date +%s%N)
  "$game" --headless --profile "$work/p.db" --seed "$((i + 1))" --script "$work/battle.txt" >/dev/null
  t1=$(date +%s%N)
  times+=($(( (t1 - t0) / 1000 )))
done
median_us=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
awk -v us="$median_us" -v g="$game_seconds" -v n="$runs" 'BEGIN {
  printf "{\"bench\": \"headless_battle\", \"runs\": %d, \"game_seconds\": %d, \"wall_ms\": %.1f, \"times_real_time\": %.0f}\n",
         n, g, us / 1000, g / (us / 1e6) }'

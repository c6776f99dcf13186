#!/usr/bin/env bash
# A whole headless run of a real battle, start-up included: story level 15 with the autopilot
# fighting for two minutes of game time. Reports, over N runs, the median wall time and the
# median CPU time of the game (user and system, from the shell's own accounting of its children)
# and how many times faster than real time each is. On a busy machine the CPU figure is the one
# to compare: wall time then mostly measures the wait for a core.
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

# The CPU time of every child this shell has waited for, in microseconds, from what `times`
# printed (its second line: "0m1.234s 0m0.056s", user and system). `times` runs in this shell,
# so nothing but the game runs between two of them.
cpu_us() {
  sed -n 2p "$1" | awk '{
    t = 0
    for (i = 1; i <= 2; ++i) { split($i, p, "m"); sub("s", "", p[2]); t += p[1] * 60 + p[2] }
    printf "%d", t * 1e6 }'
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

walls=()
cpus=()
for ((i = 0; i < runs; i++)); do
  rm -f "$work"/p.db* "$work"/p.settings.json
  t0=$(date +%s%N)
  times >"$work/before"
  "$game" --headless --profile "$work/p.db" --seed "$((i + 1))" --script "$work/battle.txt" >/dev/null
  times >"$work/after"
  t1=$(date +%s%N)
  walls+=($(((t1 - t0) / 1000)))
  cpus+=($(($(cpu_us "$work/after") - $(cpu_us "$work/before"))))
done
wall_us=$(printf '%s\n' "${walls[@]}" | median)
cpu_us=$(printf '%s\n' "${cpus[@]}" | median)
awk -v w="$wall_us" -v c="$cpu_us" -v g="$game_seconds" -v n="$runs" 'BEGIN {
  printf "{\"bench\": \"headless_battle\", \"runs\": %d, \"game_seconds\": %d, \"wall_ms\": %.1f, \"times_real_time\": %.0f, \"cpu_ms\": %.1f, \"times_real_time_cpu\": %.0f}\n",
         n, g, w / 1000, g / (w / 1e6), c / 1000, g / (c / 1e6) }'

#!/usr/bin/env bash
# Start of `strikeline --headless` to the end of its first tick, next to a program that only
# opens the same SQLite profile. Reports the medians of N runs and their ratio.
set -euo pipefail
bin_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="$bin_dir/../src/strikeline"
floor="$bin_dir/open_profile_only"
runs="${1:-30}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$game" --headless --profile "$work/p.db" --frames 1 >/dev/null  # first run creates the profile

median_ms() {
  local -a times=()
  for ((i = 0; i < runs; i++)); do
    local t0 t1
    t0=$(date +%s%N)
    "$@" >/dev/null
    t1=$(date +%s%N)
    times+=($(( (t1 - t0) / 1000 )))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {printf "%.2f", a[int((NR+1)/2)]/1000}'
}

game_ms=$(median_ms "$game" --headless --profile "$work/p.db" --frames 1)
floor_ms=$(median_ms "$floor" "$work/p.db")
ratio=$(awk -v a="$game_ms" -v b="$floor_ms" 'BEGIN {printf "%.2f", a/b}')
echo "{\"bench\": \"startup\", \"runs\": $runs, \"strikeline_first_tick_ms\": $game_ms, \"open_profile_only_ms\": $floor_ms, \"ratio\": $ratio}"

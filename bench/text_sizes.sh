#!/usr/bin/env bash
# How many texts reach the chosen text size on every screen: runs the window walk of every
# screen (tests/window/scenarios/text_size_150_fits.txt) in a canvas-sized and a tall window and
# prints, for each, the texts on one line, how many of them reached the whole size and those a
# tight box held smaller, smallest first. Usage: text_sizes.sh [WxH...] (default both sizes).
set -euo pipefail
bin_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
game="$bin_dir/../src/strikeline"
walk="$bin_dir/text_size_walk.txt"
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1000x600 600x1000)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for size in "${sizes[@]}"; do
  rm -f "$work"/p.*
  out=$(SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x1024x24" \
          "$game" --profile "$work/p.db" --seed 1 --window "$size" --script "$walk")
  echo "{\"window\": \"$size\", $(grep '"text_sizes"' <<<"$out" | tail -1 | sed 's/^{//')"
done

#!/usr/bin/env bash
# Runs the three fuzz targets side by side for SECONDS each (default 60), starting from the seeds
# in fuzz/corpus, tests/scenarios and the game's own content. New inputs the fuzzer keeps go to
# build/fuzz/corpus-*, anything that crashes to build/fuzz/crashes/ (turn it into a test).
#   fuzz/run.sh 600        # ten minutes each
# Needs the fuzz build: cmake --preset fuzz && cmake --build --preset fuzz
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# --check (what ./test runs): a fixed seed and a fixed number of inputs per target from the seeds
# alone, so it finds the same things on every machine and a test run never fails by luck; a
# timed run (the default) explores with a fresh seed each time.
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
seconds="${1:-60}"
declare -A check_runs=([script]=500 [profile]=6000 [content]=200)
bin="${STRIKELINE_FUZZ_BIN:-build/fuzz/fuzz}"  # elsewhere: a long run from a copy of the programs
out="${STRIKELINE_FUZZ_OUT:-build/fuzz}"
mkdir -p "$out/crashes" "$out/seeds-content"
# A content seed is the number of the file it replaces (in sorted order) followed by its text.
i=0
while read -r f; do
  { printf "\\$(printf '%03o' "$i")"; cat "$f"; } > "$out/seeds-content/$(basename "$(dirname "$f")")-$(basename "$f")"
  i=$((i + 1))
done < <(LC_ALL=C find assets/animation assets/layouts assets/templates -name '*.json' | LC_ALL=C sort)

declare -A seeds=(
  [script]="fuzz/corpus/script tests/scenarios"
  [profile]="fuzz/corpus/profile"
  # fuzz/corpus/content holds only inputs found later; a fresh clone has no such folder.
  [content]="$([ -d fuzz/corpus/content ] && echo fuzz/corpus/content) $out/seeds-content"
)
pids=()
for target in script profile content; do
  corpus="$out/corpus-$target"
  limit=(-max_total_time="$seconds")
  if [ "$check" = 1 ]; then
    corpus="$out/check-corpus-$target"
    rm -rf "$corpus"
    limit=(-seed=1 -runs="${check_runs[$target]}")
  fi
  mkdir -p "$corpus"
  # shellcheck disable=SC2086
  "$bin/${target}_fuzz" "$corpus" ${seeds[$target]} "${limit[@]}" -timeout=20 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$out/crashes/$target-" \
    > "$out/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for n in 0 1 2; do
  target=$(echo script profile content | cut -d' ' -f$((n + 1)))
  if wait "${pids[$n]}"; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$out/$target.log" | grep -o '[0-9]*$' || echo '?')
    if [ "$check" = 1 ]; then
      echo "fuzz $target: clean, $runs executions (seed 1)"
    else
      echo "fuzz $target: clean, $runs executions in ${seconds} s"
    fi
  else
    echo "fuzz $target: FOUND A FAULT (see $out/$target.log and $out/crashes/)" >&2
    tail -40 "$out/$target.log" >&2
    status=1
  fi
done
exit $status

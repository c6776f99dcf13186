#!/usr/bin/env bash
# Fails when a tracked C++ source file differs from what clang-format makes of it (.clang-format).
# Fix with: tools/check_format.sh --fix
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
mapfile -t files < <(git ls-files -- 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h' \
  'tools/*.cpp' 'tools/*.h' 'fuzz/*.cpp' 'fuzz/*.h')
[ ${#files[@]} -gt 0 ] || exit 0
if [ "${1:-}" = "--fix" ]; then
  clang-format -i "${files[@]}"
  exit 0
fi
if ! clang-format --dry-run -Werror "${files[@]}" 2>/tmp/strikeline-format.$$; then
  grep -E '^[^ ].*: error:' /tmp/strikeline-format.$$ | cut -d: -f1 | sort -u | sed 's/^/not formatted: /' >&2
  rm -f /tmp/strikeline-format.$$
  echo "run tools/check_format.sh --fix" >&2
  exit 1
fi
rm -f /tmp/strikeline-format.$$

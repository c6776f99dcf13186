#!/usr/bin/env bash
# Runs every benchmark and prints one JSON line each.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
"$here/tick_bench"
"$here/battle_bench"
"$here/foes_bench"
"$here/menu_bench"
"$here/startup_bench.sh" "${1:-30}"
"$here/headless_battle_bench.sh"

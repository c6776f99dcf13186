#!/usr/bin/env bash
# Builds the browser version and the native program, then checks the page in a headless Chromium:
# a first frame with content, and scenario scripts printing in the page what they print natively.
# The first run also builds the browser libraries (several minutes; cached afterwards).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$here"
site="$(tools/web/build.sh)"
tools/deps.sh
[ -f build/release/build.ninja ] || cmake --preset release
cmake --build --preset release -j "${STRIKELINE_JOBS:-$(nproc)}" --target strikeline
python3 tests/web/page_check.py "$site" build/release/src/strikeline \
  tests/scenarios/menu_fresh_profile.txt tests/scenarios/upgrade_fresh_profile.txt \
  tests/scenarios/story_level_1_bot_win.txt

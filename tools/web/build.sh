#!/usr/bin/env bash
# Builds the browser version into build/web/web/site (page, program, data package) and prints that
# folder. The libraries come from tools/web/build_deps.sh (built once, then cached).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
cd "$here"
tools/web/deps.sh
prefix="$(tools/web/build_deps.sh)"
# The toolchain's library cache as the dependency build left it (the system's copy is read-only).
export EM_CACHE="$(dirname "$prefix")/web-deps-work-${prefix##*-}/em-cache"
if [ ! -d "$EM_CACHE" ]; then
  mkdir -p "$(dirname "$EM_CACHE")"
  cp -r /usr/share/emscripten/cache "$EM_CACHE"
fi
# The machine's node may not search Debian's module folder, which emscripten's tools need.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
jobs="${STRIKELINE_JOBS:-$(nproc)}"
# Configured again when the libraries moved (a new prefix after their versions or recipe changed).
if [ ! -f build/web/build.ninja ] || ! grep -Fqx "STRIKELINE_WEB_DEPS:UNINITIALIZED=$prefix" build/web/CMakeCache.txt; then
  emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release "-DSTRIKELINE_WEB_DEPS=$prefix" \
    -DSTRIKELINE_BENCH=OFF >&2
fi
cmake --build build/web -j "$jobs" --target strikeline >&2
echo "$here/build/web/web/site"

#!/usr/bin/env bash
# Builds the libraries of the browser version (SDL2, SDL2_ttf, SDL2_mixer, FreeType, Box2D, SQLite)
# for WebAssembly with Debian's emscripten, from Debian's own source packages, into a prefix kept
# outside the tree and keyed by the versions and this script, so a second run costs nothing.
# Prints the prefix on stdout. Debian's emscripten cannot fetch its own ports here, and nothing in
# Debian or npm ships these libraries for WebAssembly.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
versions="libsdl2=2.26.5+dfsg-1 libsdl2-ttf=2.20.1+dfsg-2 libsdl2-mixer=2.6.2+dfsg-2 freetype=2.12.1+dfsg-5+deb12u4 box2d=2.4.1-3 sqlite3=3.40.1-2+deb12u2"
key="$( (echo "$versions"; cat "${BASH_SOURCE[0]}"; emcc --version 2>/dev/null | head -1) | sha256sum | cut -c1-16)"
cache="${STRIKELINE_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/strikeline}"
prefix="$cache/web-deps-$key"
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi
# Several test runs of one machine may start this at once: one builds, the others wait for it.
mkdir -p "$cache"
exec 9> "$cache/web-deps-$key.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log() { echo "web deps: $*" >&2; }
work="$cache/web-deps-work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$work/apt/sources.list.d" "$work/src" "$prefix"

# A private apt state: the source lists are derived from the system's own (deb becomes deb-src), and
# nothing of the system's apt configuration or state is touched.
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*deb\b.*/Types: deb-src/' "$f" > "$work/apt/sources.list.d/$(basename "$f")"
done
if [ -f /etc/apt/sources.list ]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$work/apt/sources.list.d/main.list" || true
fi
apt_opts=(-o "Dir::State::Lists=$work/apt/lists" -o "Dir::Etc::SourceList=/dev/null"
  -o "Dir::Etc::SourceParts=$work/apt/sources.list.d" -o "Dir::Cache=$work/apt/cache" -o "APT::Sandbox::User=root")
log "fetching source packages"
apt-get "${apt_opts[@]}" update -qq >&2
cd "$work/src"
for pv in $versions; do
  apt-get "${apt_opts[@]}" source -qq "${pv%%=*}=${pv#*=}" >&2
done

jobs="${STRIKELINE_JOBS:-$(nproc)}"
export EM_CACHE="$work/em-cache"  # emscripten's system libraries, built once per prefix
cp -r /usr/share/emscripten/cache "$EM_CACHE" 2>/dev/null || mkdir -p "$EM_CACHE"
common=(-DCMAKE_BUILD_TYPE=Release "-DCMAKE_INSTALL_PREFIX=$prefix" "-DCMAKE_PREFIX_PATH=$prefix"
  "-DCMAKE_FIND_ROOT_PATH=$prefix" -DBUILD_SHARED_LIBS=OFF -G Ninja)
build() {  # name source-dir cmake-args...
  local name="$1" dir="$2"
  shift 2
  log "building $name"
  emcmake cmake -S "$dir" -B "$work/build-$name" "${common[@]}" "$@" > "$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build-$name" -j "$jobs" >> "$work/$name.log" 2>&1 && cmake --install "$work/build-$name" >> "$work/$name.log" 2>&1 ||
    { tail -30 "$work/$name.log" >&2; exit 1; }
}

build sdl2 "$(ls -d libsdl2-2.26.5*/)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF
build freetype "$(ls -d freetype-2.12.1*/)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=ON \
  -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON
build sdl2_ttf "$(ls -d libsdl2-ttf-2.20.1*/)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
build sdl2_mixer "$(ls -d libsdl2-mixer-2.6.2*/)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVPACK=OFF "-DSDL2_DIR=$prefix/lib/cmake/SDL2"
build box2d "$(ls -d box2d-2.4.1*/)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF

# SQLite from its amalgamation, made by its own build with the host's compiler and tclsh.
log "building sqlite3"
sq="$(ls -d sqlite3-3.40.1*/)"
(cd "$sq" && ./configure > "$work/sqlite-configure.log" 2>&1 && make sqlite3.c > "$work/sqlite-make.log" 2>&1)
emcc -O2 -c "$sq/sqlite3.c" -o "$work/sqlite3.o" -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DQS=0
emar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
cp "$sq/sqlite3.h" "$prefix/include/"

# nlohmann-json is header-only: Debian's own headers serve.
cp -r /usr/include/nlohmann "$prefix/include/"

touch "$prefix/.complete"
rm -rf "$work/src" "$work/build-"*
log "done: $prefix"
echo "$prefix"

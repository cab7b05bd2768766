#!/usr/bin/env bash
# Builds Qt (Core, Gui, Widgets) for 64-bit Windows with Debian's mingw-w64
# from Debian's own qt6-base source package, into a cache folder outside the
# repository, and prints the install prefix on standard output.
#
# The cache is keyed by the recipe (Qt's version, its configure options and
# the toolchain file), not by this script's other text: a second run with the
# same recipe reuses the build; a changed recipe builds again into a new
# folder, through ccache where it is installed (a rebuild with few changed
# options then takes minutes, not half an hour). The host's Qt
# (qt6-base-dev-tools, same version) supplies moc, rcc and uic through
# QT_HOST_PATH.
#
# With --check: builds nothing, prints the prefix and exits 0 when the cache
# for this recipe is complete, exits 1 otherwise.
#
# Environment: WORDLARK_QT_CACHE (default ~/.cache/wordlark/qt-mingw),
# JOBS (default: the number of processors).
set -euo pipefail
check=false
case ${1:-} in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac
here=$(cd "$(dirname "$0")/.." && pwd)
toolchain=$here/cmake/mingw-w64.cmake
cache=${WORDLARK_QT_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/wordlark/qt-mingw}
jobs=${JOBS:-$(nproc)}

# A Qt linked against the compiler's runtime DLLs (no -static), with the
# features a desktop Widgets program needs. OpenGL is off entirely
# (INPUT_opengl=no: FEATURE_opengl=OFF alone leaves dynamicgl on, which does
# not compile); the repacked sources lack the wintab headers, hence no tablet
# events.
options=(
  -DCMAKE_EXE_LINKER_FLAGS= -DCMAKE_BUILD_TYPE=Release
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
  -DINPUT_opengl=no -DFEATURE_opengl=OFF
  -DFEATURE_tabletevent=OFF
  -DFEATURE_dbus=OFF -DFEATURE_sql=OFF -DFEATURE_network=OFF
  -DFEATURE_printsupport=OFF -DFEATURE_testlib=OFF -DFEATURE_concurrent=OFF
  -DFEATURE_xml=OFF -DFEATURE_vulkan=OFF -DFEATURE_icu=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_libpng=OFF -DFEATURE_system_jpeg=OFF
  -DFEATURE_sql_sqlite=OFF
)
version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
key=$({ echo "$version"; printf '%s\n' "${options[@]}"; cat "$toolchain"; } | sha256sum | cut -c1-12)
root=$cache/$key
prefix=$root/prefix
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi
$check && exit 1
log() { echo "windows-qt: $*" >&2; }

[[ -n $version ]] || { log "the host's qt6-base-dev is needed (same version as the sources)"; exit 1; }
mkdir -p "$root"

# Debian's source package, through a private apt configuration: the deb-src
# counterparts of the system's own configured sources (deb822 files and
# sources.list lines), so the system's apt configuration stays as it is.
src=$root/src
if [[ ! -f $src/.unpacked ]]; then
  apt=$root/apt
  rm -rf "$apt/sources.list.d"
  mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/sources.list.d" "$root/download"
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"$apt/sources.list.d/$(basename "$f")"
  done
  : >"$apt/sources.list"
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    sed -nE 's/^deb([[:space:]])/deb-src\1/p' "$f" >>"$apt/sources.list"
  done
  aptopts=(-o Dir::Etc::SourceList="$apt/sources.list" -o Dir::Etc::SourceParts="$apt/sources.list.d"
           -o Dir::State::Lists="$apt/lists" -o Dir::Cache="$apt/cache"
           -o APT::Sandbox::User=root -o Debug::NoLocking=1)
  log "fetching the qt6-base $version sources"
  apt-get "${aptopts[@]}" -qq update
  (cd "$root/download" && apt-get "${aptopts[@]}" -qq source --download-only "qt6-base=$version")
  rm -rf "$src"
  dpkg-source --no-check -x "$root/download"/qt6-base_*.dsc "$src" >&2
  touch "$src/.unpacked"
fi

build=$root/build
if [[ ! -f $build/.configured ]]; then
  rm -rf "$build"
  log "configuring (the first build takes about half an hour on two cores)"
  launcher=()
  if command -v ccache >/dev/null; then
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  fi
  cmake -S "$src" -B "$build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    "${launcher[@]}" "${options[@]}" >&2
  touch "$build/.configured"
fi
log "building with $jobs jobs"
# Paths relative to the key's folder: the same sources under another key's
# folder hit ccache.
export CCACHE_BASEDIR=$root
cmake --build "$build" --parallel "$jobs" >&2
cmake --install "$build" >&2
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed program
# there as a learner would, on the current X display:
#   install_test.sh CMAKE BUILD_DIR BINDIR DATADIR
# The prefix is made read-only; installed_bar.sh runs as an ordinary user
# (created when missing) with an empty temporary HOME. Afterwards the prefix
# must be byte for byte as installed. Needs root; exits 77 (skipped) without.
set -uo pipefail
cmake=$1 build=$2 bindir=$3 datadir=$4
here=$(cd "$(dirname "$0")" && pwd)
user=wordlark-test

if [[ $(id -u) -ne 0 ]]; then
  echo "SKIP: installing for another user and running as that user need root"
  exit 77
fi

source "$here/../e2e/e2e_lib.sh"
chmod 755 "$work"

if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$user" ||
    fail "cannot create the user $user"
fi

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" >/dev/null || fail "cmake --install failed"
chmod -R a-w "$prefix"
# Installed programs find their libraries in the system, never in the build tree.
while IFS= read -r f; do
  rpath=$(readelf -d "$f" | grep -E '\((RPATH|RUNPATH)\)')
  [[ -z $rpath ]] || fail "${f#"$prefix"/} carries a library path: $rpath"
done < <(find "$prefix" -type f \( -perm -u+x -o -name '*.so' \))
# Every path with its type, mode, size and link target, and every file's checksum.
listing() {
  (cd "$prefix" && find . -printf '%M %s %p %l\n' | LC_ALL=C sort &&
    find . -type f -exec sha256sum {} + | LC_ALL=C sort -k2)
}
listing > "$work/before"

home=$work/home
mkdir "$home" && chown "$user" "$home" || fail "cannot make the temporary HOME"
# The user's part runs from a copy: the source tree need not be readable to the user.
mkdir "$work/scripts"
cp "$here/installed_bar.sh" "$here/../e2e/e2e_lib.sh" "$work/scripts/"
chmod -R a+rX "$work/scripts"

# A clean environment: no XDG folders, no sound server of root's; the
# sanitizer settings of a sanitizer build pass through.
environment=(PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" QT_QPA_PLATFORM=xcb LANG=C.UTF-8)
for v in ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; do
  [[ -n ${!v:-} ]] && environment+=("$v=${!v}")
done
runuser -u "$user" -- env -i "${environment[@]}" \
  bash "$work/scripts/installed_bar.sh" "$prefix/$bindir" "$prefix/$datadir/wordlark"
rc=$?

listing > "$work/after"
diff "$work/before" "$work/after" >&2 || fail "the install prefix changed while the program ran"
[[ $rc -eq 0 ]] || fail "the installed program failed (status $rc)"
echo "prefix unchanged: $(grep -c '^[0-9a-f]\{64\} ' "$work/before") files"
echo "PASS"

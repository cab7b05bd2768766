#!/usr/bin/env bash
# Builds the Debian package with Debian's hardening flags (the `package`
# preset, build/package) and checks it:   check-package.sh
# lintian must report no error and none of the tags of a build without
# hardening or with the compiler's notes left in (shown at the info level);
# the desktop entry must pass desktop-file-validate and the AppStream
# metadata appstreamcli validate. Prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/package

cmake --preset package >&2
cmake --build --preset package -j "${JOBS:-$(nproc)}" >&2
rm -f "$build"/wordlark_*.deb
(cd "$build" && cpack -G DEB >&2)
deb=$(ls "$build"/wordlark_*.deb)

desktop-file-validate packaging/wordlark.desktop
appstreamcli validate --no-net packaging/org.wordlark.Wordlark.metainfo.xml >&2
# Warnings and infos are shown but do not fail the check, except these.
report=$(lintian --display-info --fail-on error "$deb") || { echo "$report" >&2; exit 1; }
echo "$report" >&2
if grep -E ' (hardening-[a-z-]+|binary-has-unneeded-section)( |$)' <<<"$report" >&2; then
  echo "check-package: the package is not built with Debian's hardening flags and stripped" >&2
  exit 1
fi
echo "$deb"

#!/usr/bin/env bash
# Builds the Debian package from a configured and built build folder and
# checks it:   check-package.sh [BUILD_DIR]   (default build/default)
# lintian must report no error; the desktop entry must pass
# desktop-file-validate and the AppStream metadata appstreamcli validate.
# Prints the path of the package.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}

rm -f "$build"/wordlark_*.deb
(cd "$build" && cpack -G DEB >&2)
deb=$(ls "$build"/wordlark_*.deb)

desktop-file-validate packaging/wordlark.desktop
appstreamcli validate --no-net packaging/org.wordlark.Wordlark.metainfo.xml >&2
# Warnings are shown but do not fail the check.
lintian --fail-on error "$deb" >&2
echo "$deb"

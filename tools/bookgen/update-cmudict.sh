#!/bin/sh
# Refreshes cmudict-subset.txt: the CMU Pronouncing Dictionary entries (first
# pronunciation only) of every word in sources/*.tsv. Needs npm and network
# access; the build and the tests only read the committed subset.
set -eu
# The pinned version keeps the phonetics reproducible; raise it on purpose.
version=3.0.0
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
npm install --silent --prefix "$tmp" "cmu-pronouncing-dictionary@$version" >/dev/null
pkg="$tmp/node_modules/cmu-pronouncing-dictionary"
cut -f1 "$here"/sources/*.tsv | tr 'A-Z' 'a-z' | grep -v '^#' | grep -v '^$' | LC_ALL=C sort -u >"$tmp/words"
{
  echo "# Subset of the CMU Pronouncing Dictionary, extracted by update-cmudict.sh"
  echo "# from the npm package cmu-pronouncing-dictionary $(node -p "require('$pkg/package.json').version")."
  echo "# Format: word<TAB>ARPAbet phones (first pronunciation)."
  echo "#"
  sed 's/^/# /; s/ *$//' "$pkg/license"
  echo
  cd "$tmp"
  node --input-type=module -e "
    import { dictionary } from '$pkg/index.js';
    import { readFileSync } from 'node:fs';
    for (const w of readFileSync('$tmp/words', 'utf8').split('\n')) {
      if (w && Object.hasOwn(dictionary, w)) console.log(w + '\t' + dictionary[w]);
    }"
} >"$tmp/subset"
mv "$tmp/subset" "$here/cmudict-subset.txt"
echo "cmudict-subset.txt: $(grep -c "$(printf '\t')" "$here/cmudict-subset.txt") entries"

#!/bin/sh
# Refreshes cmudict-subset.txt: the CMU Pronouncing Dictionary entries (first
# pronunciation only) of every word in sources/*.tsv and of the parts of
# hyphenated words. Needs npm and network
# access; the build and the tests only read the committed subset.
set -eu
# The pinned version keeps the phonetics reproducible; raise it on purpose.
version=3.0.0
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Fetched as a tarball (npm pack), never installed: none of its code runs
# beyond the data module read below.
(cd "$tmp" && npm pack --silent "cmu-pronouncing-dictionary@$version" >/dev/null)
tar -xzf "$tmp/cmu-pronouncing-dictionary-$version.tgz" -C "$tmp"
pkg="$tmp/package"
# Hyphenated words are looked up whole and by their parts (bookgen joins
# the parts' phones where the whole word is missing).
cut -f1 "$here"/sources/*.tsv | tr 'A-Z' 'a-z' | grep -v '^#' | sed 'p; s/-/\n/g' |
  grep -v '^$' | LC_ALL=C sort -u >"$tmp/words"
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

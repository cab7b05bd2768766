#!/usr/bin/env bash
# Intelligibility of the voices, measured by an independent recogniser
# (pocketsphinx with its US English model, from Debian):
#   bench/intelligibility/run.sh [BUILD [VOICES]]
# BUILD is the build folder (build/default); VOICES the voice ids to measure
# (default: espeak-en-us, flite-rms and rhvoice-bdl when installed). Each
# word of words.txt (300 book words, drawn by make_sample.py) is synthesised
# by the voice's engine at rates 150, 30 and 200, written as 16 kHz WAV and
# recognised with a grammar that allows exactly one of the 7,198 book words
# the recogniser's dictionary knows. Prints each voice's share of words
# recognised next to espeak-ng en-us's in the same run, and its synthesis
# time per word.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
build=${1:-$top/build/default}
voices=${2:-}
rates=(150 30 200)

"$here/setup.sh"
wavs=$build/bin/voice_wavs
[[ -x $wavs ]] || { echo "build voice_wavs first: cmake --build $build --target voice_wavs" >&2; exit 1; }
model=/usr/share/pocketsphinx/model/en-us

work=$(mktemp -d "${TMPDIR:-/tmp}/wl-intelligibility.XXXXXX")
trap 'rm -rf "$work"' EXIT

# The grammar: one word out of every book word the dictionary knows.
awk '{ print $1 }' "$model/cmudict-en-us.dict" | sort -u >"$work/dict"
for book in gre cet4; do
  iconv -f GB18030 -t UTF-8 "$top/data/$book.dst" | tr -d '\r' | sed -n 's/^\([^[]*\)\[.*/\1/p'
done | tr 'A-Z' 'a-z' | sed 's/[[:space:]]*$//' | sort -u | comm -12 - "$work/dict" >"$work/pool"
{
  echo "#JSGF V1.0;"
  echo "grammar bookwords;"
  printf 'public <word> = '
  paste -sd'|' "$work/pool" | sed 's/|/ | /g'
  echo ";"
} >"$work/words.gram"
echo "grammar: $(wc -l <"$work/pool") words; sample: $(wc -l <"$here/words.txt") words"

if [[ -z $voices ]]; then
  voices="espeak-en-us flite-rms"
  "$wavs" rhvoice-bdl 150 /dev/null /dev/null >/dev/null 2>&1 && voices+=" rhvoice-bdl"
fi

# share VOICE RATE: prints "PERCENT MS_PER_WORD"
share() {
  local dir=$work/$1-$2
  mkdir -p "$dir"
  local ms
  ms=$("$wavs" "$1" "$2" "$here/words.txt" "$dir")
  ls "$dir" | sed 's/\.wav$//' >"$dir/ctl"
  pocketsphinx_batch -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" \
    -jsgf "$work/words.gram" -adcin yes -adchdr 44 -cepdir "$dir" -cepext .wav \
    -ctl "$dir/ctl" -hyp "$dir/hyp" -logfn "$dir/log" >/dev/null 2>&1
  # hyp lines: "WORD (0007 SCORE)"; line n of words.txt is utterance n.
  awk -v ms="$ms" 'NR == FNR { want[sprintf("%04d", FNR - 1)] = $1; n++; next }
    { id = $(NF - 1); sub(/^\(/, "", id); if ($1 == want[id]) ok++ }
    END { printf "%.1f %s\n", 100 * ok / n, ms }' "$here/words.txt" "$dir/hyp"
}

# Two recognisers at a time (the synthesis time is taken while the other
# one runs; read it as an upper bound).
jobs=0
for voice in $voices; do
  for rate in "${rates[@]}"; do
    share "$voice" "$rate" >"$work/result-$voice-$rate" &
    if ((++jobs >= 2)); then wait -n; ((jobs--)); fi
  done
done
wait
declare -A result
for voice in $voices; do
  for rate in "${rates[@]}"; do
    result[$voice,$rate]=$(cat "$work/result-$voice-$rate")
  done
done

printf '\n| voice | rate 150 | rate 30 | rate 200 | synthesis per word (rate 150) |\n|---|---|---|---|---|\n'
for voice in $voices; do
  row="| $voice"
  for rate in "${rates[@]}"; do
    read -r pct _ <<<"${result[$voice,$rate]}"
    read -r base _ <<<"${result[espeak-en-us,$rate]:-0 0}"
    row+=" | $pct % (espeak-ng en-us $base %)"
  done
  read -r _ ms <<<"${result[$voice,150]}"
  echo "$row | $ms ms |"
done

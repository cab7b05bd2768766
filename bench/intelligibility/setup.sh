#!/usr/bin/env bash
# Installs what the intelligibility benchmark needs and the test command
# does not: Debian's pocketsphinx with its US English model and dictionary.
set -euo pipefail
packages=(pocketsphinx pocketsphinx-en-us)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
((${#missing[@]})) || exit 0
if [[ $(id -u) -ne 0 ]]; then
  echo "intelligibility setup: ${missing[*]} missing; run as root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

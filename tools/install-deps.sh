#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine.
# Needs root; does nothing when everything is there already.
set -euo pipefail

packages=(wine64 g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix cmake make googletest
          xvfb xauth x11-utils x11-apps imagemagick python3 fonts-wine)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

#!/usr/bin/env bash
# Installs what is missing, builds both architectures and runs every test of
# the x86_64 build under Wine. Exits non-zero when a build or a test fails.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${BUILD_ROOT:-$src/build}"

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi

bash "$src/tools/build.sh" x86_64 "$root"
bash "$src/tools/build.sh" i686 "$root"

source "$src/tools/wine-session.sh"
wine_session_start "$root/x86_64"
trap wine_session_stop EXIT
cd "$root/x86_64"
ctest --output-on-failure -j "$(nproc)" --timeout 600

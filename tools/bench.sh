#!/usr/bin/env bash
# Builds the x86_64 benchmark programs and runs each under Wine. Every line
# that names a ratio compares our routine with the one a caller would
# otherwise use, measured side by side in the same run. Not run by CI.
#   bash tools/bench.sh [name-filter]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${BUILD_ROOT:-$src/build}"
filter="${1:-}"

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi
CMAKE_EXTRA_ARGS="-DZEPHRANE_BUILD_BENCH=ON" bash "$src/tools/build.sh" x86_64 "$root"

source "$src/tools/wine-session.sh"
wine_session_start "$root/x86_64"
trap wine_session_stop EXIT
cd "$root/x86_64/bin"
found=0
for program in bench_*.exe; do
    [ -e "$program" ] || continue
    case "$program" in *"$filter"*) ;; *) continue ;; esac
    found=1
    echo "== ${program%.exe}"
    "$WINE" "./$program"
done
[ "$found" = 1 ] || { echo "no benchmark program matches '$filter'" >&2; exit 1; }

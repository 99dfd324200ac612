#!/usr/bin/env bash
# Builds the x86_64 benchmark programs and runs each under Wine. Every line
# that names a ratio compares our routine with the one a caller would
# otherwise use, measured side by side in the same run. Not run by CI.
#   bash tools/bench.sh [name-filter]
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
# A build folder of its own: the benchmark switch stays out of the cache that
# tools/test.sh and tools/run.sh build in.
root="${BUILD_ROOT:-$src/build}/bench"
filter="${1:-}"

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi
# Only the benchmark programs and what they stand on are built.
cmake -S "$src" -B "$root/x86_64" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-x86_64-w64-mingw32.cmake" \
      -DCMAKE_BUILD_TYPE=Release -DZEPHRANE_BUILD_BENCH=ON >/dev/null
mapfile -t programs < <(cmake --build "$root/x86_64" --target help | sed -n 's/^\.\.\. \(bench_[A-Za-z0-9_]*\).*/\1/p')
CMAKE_EXTRA_ARGS="-DZEPHRANE_BUILD_BENCH=ON" bash "$src/tools/build.sh" x86_64 "$root" "${programs[@]}"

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

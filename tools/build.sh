#!/usr/bin/env bash
# Configures and builds one architecture:
#
#   tools/build.sh x86_64|i686 [build root] [target...]
#
# Without targets everything is built (the programs, the tests, the fuzz
# program); with them only those targets and what they need. JOBS sets the
# parallel build jobs (default: every core); extra CMake arguments come from
# CMAKE_EXTRA_ARGS.
set -euo pipefail
arch="$1"
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${2:-$src/build}"
targets=("${@:3}")
cmake -S "$src" -B "$root/$arch" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-$arch-w64-mingw32.cmake" \
      -DCMAKE_BUILD_TYPE=Release ${CMAKE_EXTRA_ARGS:-} >/dev/null
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$root/$arch" -j "${JOBS:-$(nproc)}" --target "${targets[@]}"
else
    cmake --build "$root/$arch" -j "${JOBS:-$(nproc)}"
fi

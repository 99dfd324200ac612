#!/usr/bin/env bash
# Configures and builds one architecture: tools/build.sh x86_64|i686 [build root]
# JOBS sets the parallel build jobs (default: every core); extra CMake
# arguments come from CMAKE_EXTRA_ARGS.
set -euo pipefail
arch="$1"
root="${2:-$(cd "$(dirname "$0")/.." && pwd)/build}"
src="$(cd "$(dirname "$0")/.." && pwd)"
cmake -S "$src" -B "$root/$arch" -G "Unix Makefiles" \
      -DCMAKE_TOOLCHAIN_FILE="$src/cmake/toolchain-$arch-w64-mingw32.cmake" \
      -DCMAKE_BUILD_TYPE=Release ${CMAKE_EXTRA_ARGS:-} >/dev/null
cmake --build "$root/$arch" -j "${JOBS:-$(nproc)}"

#!/usr/bin/env bash
# Builds the x86_64 programs and runs the readers' fuzz program under Wine:
#   bash tools/fuzz.sh [inputs per reader, default 1000000] [reader]
# An input that crashes, hangs, over-allocates or escapes with a foreign error
# stops the run and is kept in build/x86_64/fuzz-findings.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${BUILD_ROOT:-$src/build}"
inputs="${1:-1000000}"
reader="${2:-}"

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi
bash "$src/tools/build.sh" x86_64 "$root"

source "$src/tools/wine-session.sh"
wine_session_start "$root/x86_64"
trap wine_session_stop EXIT
findings="$root/x86_64/fuzz-findings"
mkdir -p "$findings"
cd "$root/x86_64/bin"
# Wine's drive Z: is the Unix root.
args=(--inputs "$inputs" --out "Z:$findings")
[ -z "$reader" ] || args+=(--reader "$reader")
"$WINE" ./fuzz_readers.exe "${args[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds the x86_64 programs and runs zephrane8.exe
# under Wine, with the stand-in libraries beside it, in a folder of the build.
# Arguments are passed on to the program.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${BUILD_ROOT:-$src/build}"

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi
bash "$src/tools/build.sh" x86_64 "$root"

stage="$root/x86_64/run"
mkdir -p "$stage"
bin="$root/x86_64/bin"
for f in zephrane8.exe ostrel8.exe kvl_spti.dll qendrat.dll kvl_inet.dll; do
    [ -f "$bin/$f" ] && cp "$bin/$f" "$stage/"
done
if [ -d "$bin/lang" ]; then cp -r "$bin/lang" "$stage/"; fi

source "$src/tools/wine-session.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "No display: running with Wine's null graphics driver (windows are not drawn)." >&2
else
    export WINE_GRAPHICS_DRIVER=x11
fi
wine_session_start "$root/x86_64"
trap wine_session_stop EXIT
"$WINE" "$stage/zephrane8.exe" "$@"

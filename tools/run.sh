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

# The stand-in burning component records what it receives; with no display
# nobody can close its window, so a script closes it after a few seconds.
export QENDRAT_RECORD="Z:${stage//\//\\}\\qendrat-record.txt"
rm -f "$stage/qendrat-record.txt"
source "$src/tools/wine-session.sh"
if [ -z "${DISPLAY:-}" ]; then
    echo "No display: running with Wine's null graphics driver (windows are not drawn);" >&2
    echo "the burning component's window closes itself after 5 seconds." >&2
    printf 'wait 5000\nclose\n' > "$stage/qendrat-script.txt"
    export QENDRAT_SCRIPT="Z:${stage//\//\\}\\qendrat-script.txt"
else
    export WINE_GRAPHICS_DRIVER=x11
    unset QENDRAT_SCRIPT
fi
wine_session_start "$root/x86_64"
trap wine_session_stop EXIT
"$WINE" "$stage/zephrane8.exe" "$@"
if [ -f "$stage/qendrat-record.txt" ]; then
    echo "The burning component received the job descriptor; see $stage/qendrat-record.txt" >&2
    grep -E '^(descriptor\.(productName|languageId|jobKind|startMode|fullVersion)|event) ' \
        "$stage/qendrat-record.txt" >&2 || true
fi

#!/usr/bin/env bash
# Photographs the splash on a virtual screen and checks that the picture
# appears there, centred.
#
#   tools/screenshot-splash.sh [x86_64 build folder]
#
# Runs the build's splash_probe.exe (the splash shown at full strength, as
# start-up shows it once faded in) under Xvfb with Wine's X11 driver, in a Wine
# prefix of its own so that the tests' prefix keeps its null driver. The shot
# is kept as <build>/artifacts/splash-screenshot.png for a person to look at.
# Exits non-zero when no splash picture appears in the middle of the screen.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
screen_width=1024
screen_height=768

if [ "${1:-}" != "--inside-x" ]; then
    build="$(cd "${1:-$src/build/x86_64}" && pwd)"
    for tool in xvfb-run xwd /usr/bin/convert /usr/bin/compare; do
        command -v "$tool" >/dev/null || { echo "screenshot-splash: $tool is missing" >&2; exit 1; }
    done
    [ -f "$build/bin/splash_probe.exe" ] || { echo "screenshot-splash: no splash_probe.exe in $build/bin" >&2; exit 1; }
    # A random first display number keeps parallel runs from racing for the same one.
    exec xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 ${screen_width}x${screen_height}x24" \
        bash "$0" --inside-x "$build"
fi

build="$2"
work="$build/screenshot"
artifacts="$build/artifacts"
shot="$artifacts/splash-screenshot.png"
record="$work/record.txt"
mkdir -p "$work" "$artifacts"
rm -f "$shot" "$record" "$work/centre.png"

source "$src/tools/wine-session.sh"
export WINE_GRAPHICS_DRIVER=x11
wine_session_start "$work"
trap wine_session_stop EXIT

# Long enough to be photographed; the probe writes a line once it has drawn.
"$WINE" "$build/bin/splash_probe.exe" 0 8000 60 "Z:${record//\//\\}" </dev/null >/dev/null 2>&1 &
probe=$!

for _ in $(seq 1 300); do
    grep -q '^step' "$record" 2>/dev/null && break
    sleep 0.1
done
if ! grep -q '^step' "$record" 2>/dev/null; then
    echo "screenshot-splash: the splash was never drawn" >&2
    exit 1
fi
# Give the X server a moment to show what was drawn.
sleep 1
xwd -root -silent | /usr/bin/convert xwd:- "$shot"
wait "$probe" || true
echo "screenshot-splash: probe recorded: $(tr -d '\r' < "$record" | tr '\n' ' ')"

# The middle of the screen must hold the picture itself.
read -r _ alpha _ left top width height < <(grep "^step" "$record" | tr -d "\r")
expected_left=$(( (screen_width - 400) / 2 ))
expected_top=$(( (screen_height - 300) / 2 ))
if [ "$alpha $left $top $width $height" != "255 $expected_left $expected_top 400 300" ]; then
    echo "screenshot-splash: the window was not centred: $alpha $left $top $width $height" >&2
    exit 1
fi
/usr/bin/convert "$shot" -crop "400x300+${expected_left}+${expected_top}" +repage "$work/centre.png"
differing=$(/usr/bin/compare -metric AE -fuzz 3% "$work/centre.png" "$src/shell/res/splash.bmp" null: 2>&1 || true)
echo "screenshot-splash: $differing of 120000 pixels in the middle of the screen differ from the picture"
if ! [[ "$differing" =~ ^[0-9]+$ ]] || [ "$differing" -gt 600 ]; then
    echo "screenshot-splash: the picture does not appear centred on the screen (see $shot)" >&2
    exit 1
fi
echo "screenshot-splash: kept $shot"

#!/usr/bin/env bash
# Photographs the language dialog and the component's window with the
# program's menus on a virtual screen.
#
#   tools/screenshot-languages.sh [x86_64 build folder] [pack folder]
#
# Runs the build's languages_probe.exe under Xvfb with Wine's X11 driver, in
# the screenshot Wine prefix (shared with tools/screenshot-splash.sh, so the
# two never run at once) so that the tests' prefix keeps its null driver. The
# probe starts zephrane8 with the stand-in component, which chooses
# "Languages..."; once the dialog is photographed it is cancelled and the
# probe opens the Internet menu and then the options menu of the component's
# window.
#
# With a pack folder the program gets that folder's *.kvlLang files (the run
# command passes its sample packs) and the shots are kept in <build>/artifacts
# as languages-dialog.png, component-internet-menu.png and
# component-options-menu.png; without one it gets the probe's own six
# LANGPACK-family packs, whose English names are empty, and the shots end in
# -test-packs.png instead, so the two sets never replace each other. The
# dialog's rows are printed. Exits non-zero when the dialog or a menu does not
# appear, a menu shows no items, or the dialog's link line is not drawn in
# blue.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
screen_width=1024
screen_height=768

if [ "${1:-}" != "--inside-x" ]; then
    build="$(cd "${1:-$src/build/x86_64}" && pwd)"
    packs=""
    if [ -n "${2:-}" ]; then
        packs="$(cd "$2" && pwd)"
        ls "$packs"/*.kvlLang >/dev/null 2>&1 || { echo "screenshot-languages: no *.kvlLang in $packs" >&2; exit 1; }
    fi
    for tool in xvfb-run xwd /usr/bin/convert; do
        command -v "$tool" >/dev/null || { echo "screenshot-languages: $tool is missing" >&2; exit 1; }
    done
    [ -f "$build/bin/languages_probe.exe" ] || { echo "screenshot-languages: no languages_probe.exe in $build/bin" >&2; exit 1; }
    # A random first display number keeps parallel runs from racing for the same one.
    exec xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 ${screen_width}x${screen_height}x24" \
        bash "$0" --inside-x "$build" "$packs"
fi

build="$2"
packs="${3:-}"
prefix_folder="$build/screenshot"
work="$build/screenshot-languages"
artifacts="$build/artifacts"
if [ -n "$packs" ]; then suffix=""; else suffix="-test-packs"; fi
dialog_shot="$artifacts/languages-dialog$suffix.png"
internet_shot="component-internet-menu$suffix.png"
options_shot="component-options-menu$suffix.png"
record="$work/record.txt"
rm -rf "$work"
mkdir -p "$work" "$artifacts"
rm -f "$dialog_shot" "$artifacts/$internet_shot" "$artifacts/$options_shot"

source "$src/tools/wine-session.sh"
export WINE_GRAPHICS_DRIVER=x11
wine_session_start "$prefix_folder"
trap wine_session_stop EXIT

probe_args=("Z:${work//\//\\}")
if [ -n "$packs" ]; then probe_args+=("Z:${packs//\//\\}"); fi
"$WINE" "$build/bin/languages_probe.exe" "${probe_args[@]}" </dev/null >/dev/null 2>&1 &
probe=$!

# Waits for a line of the probe's record that starts with the word; prints it.
# The record is UTF-8 and may hold names that grep in a C locale takes for
# binary data and hides, hence -a.
wait_for_line() {
    for _ in $(seq 1 600); do
        if grep -aq "^error" "$record" 2>/dev/null; then
            echo "screenshot-languages: the probe failed: $(grep -a '^error' "$record" | tr -d '\r')" >&2
            return 1
        fi
        if line=$(grep -a "^$1 " "$record" 2>/dev/null); then
            echo "$line" | tr -d '\r'
            return 0
        fi
        sleep 0.1
    done
    echo "screenshot-languages: no '$1' from the probe" >&2
    return 1
}

# Counts the pixels of a rectangle of the shot that are close to pure blue.
count_blue() {
    local shot="$1" left="$2" top="$3" right="$4" bottom="$5"
    /usr/bin/convert "$shot" -crop "$((right - left))x$((bottom - top))+${left}+${top}" +repage \
        -fuzz 25% -fill black +opaque "rgb(0,0,255)" -fill white -opaque "rgb(0,0,255)" \
        -format "%[fx:round(mean*w*h)]" info:
}

# A shot whose check fails is taken again, up to 10 times: a busy machine may
# take a while to show what the probe drew.
shots=10
# The checks of a shot, on the counts that convert printed.
link_is_blue() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 20 ]; }
menu_shows_items() { [[ "$1" =~ ^[0-9]+$ ]] && [ "$1" -ge 15 ] && [ "$1" -le 600 ]; }

line=$(wait_for_line dialog)
read -r _ left top right bottom <<< "$line"
for attempt in $(seq 1 $shots); do
    # Give the X server a moment to show what was drawn.
    sleep 1.5
    xwd -root -silent | /usr/bin/convert xwd:- "$dialog_shot"
    blue=$(count_blue "$dialog_shot" "$left" "$top" "$right" "$bottom")
    if link_is_blue "$blue"; then break; fi
done
touch "$work/dialog.done"
echo "screenshot-languages: dialog at $left,$top-$right,$bottom; $blue blue pixels"
echo "screenshot-languages: the dialog's rows (native name | English name | comment):"
grep -a '^row ' "$record" | tr -d '\r' | sed -e 's/^row /  /' -e 's/\t/ | /g' || true
if ! link_is_blue "$blue"; then
    echo "screenshot-languages: the link line is not drawn in blue (see $dialog_shot)" >&2
    exit 1
fi

# Photographs the screen while the probe's popup menu <name> is open, as
# <build>/artifacts/<file>, and checks that the menu shows items.
shoot_menu() {
    local name="$1" shot="$artifacts/$2" line left top right bottom popup dark attempt
    line=$(wait_for_line "$name")
    read -r _ left top right bottom <<< "$line"
    for attempt in $(seq 1 $shots); do
        sleep 1.5
        xwd -root -silent | /usr/bin/convert xwd:- "$work/$name-screen.png"
        # A popup menu is a window of its own that a picture of the whole screen
        # shows black here; it is photographed by itself and laid over the screen.
        xwininfo -root -tree > "$work/$name-windows.txt"
        popup=$(grep -F " $((right - left))x$((bottom - top))+$left+$top " "$work/$name-windows.txt" | awk '{print $1}' | head -1)
        if [ -z "$popup" ]; then continue; fi
        xwd -id "$popup" -silent | /usr/bin/convert xwd:- "$work/$name-popup.png"
        # Text on the menu's light ground: some dark pixels, far from all of them.
        dark=$(/usr/bin/convert "$work/$name-popup.png" -colorspace Gray -threshold 50% -negate \
                   -format "%[fx:round(mean*1000)]" info:)
        if menu_shows_items "$dark"; then break; fi
    done
    if [ -z "$popup" ]; then
        echo "screenshot-languages: no X window for the $name menu at $left,$top-$right,$bottom" >&2
        return 1
    fi
    /usr/bin/convert "$work/$name-screen.png" "$work/$name-popup.png" -geometry "+$left+$top" -composite "$shot"
    touch "$work/$name.done"
    echo "screenshot-languages: $name menu open at $left,$top-$right,$bottom; $dark per mille dark"
    if ! menu_shows_items "$dark"; then
        echo "screenshot-languages: the $name menu shows no items (see $shot)" >&2
        return 1
    fi
}

shoot_menu internet "$internet_shot"
shoot_menu options "$options_shot"

wait "$probe" || true
grep -aq "^done" "$record" || echo "screenshot-languages: the probe did not finish cleanly" >&2
echo "screenshot-languages: kept $dialog_shot, $artifacts/$internet_shot and $artifacts/$options_shot"

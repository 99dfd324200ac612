#!/usr/bin/env bash
# Installs what is missing, builds the x86_64 programs and runs zephrane8.exe
# under Wine's X11 driver, with the stand-in libraries and the sample language
# packs beside it, in a folder of the build (build/x86_64/run, with a Wine
# prefix of its own). Arguments are passed on to the program.
#
# Only what the run uses is built (the CMake target run_programs: the two
# programs, the stand-in libraries, the sample packs and the two probes the
# pictures are taken with); the tests and GoogleTest are left to
# tools/test.sh, which builds everything in the same build folder.
#
# On a screen someone looks at (DISPLAY set, not a virtual Xvfb screen) the
# burning component's window stays open until the user closes it.
#
# Without one, the program is shown on virtual screens instead and pictures
# are saved in build/x86_64/artifacts: the splash, the language dialog with
# the run's own sample packs, the component's window with the program's
# Internet and options menus open, and the program's own run, whose component
# window closes itself after five seconds. The command prints where the
# pictures are and ends.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
root="${BUILD_ROOT:-$src/build}"
build="$root/x86_64"
stage="$build/run"
artifacts="$build/artifacts"
program_shot="$artifacts/program-window.png"

# Runs the staged program on the X screen of DISPLAY; with a script file the
# stand-in component follows it.
run_program() {
    local script="$1"
    shift
    export QENDRAT_RECORD="Z:${stage//\//\\}\\qendrat-record.txt"
    rm -f "$stage/qendrat-record.txt"
    if [ -n "$script" ]; then
        export QENDRAT_SCRIPT="Z:${script//\//\\}"
    else
        unset QENDRAT_SCRIPT
    fi
    source "$src/tools/wine-session.sh"
    export WINE_GRAPHICS_DRIVER=x11
    wine_session_start "$stage"
    trap wine_session_stop EXIT
    "$WINE" "$stage/zephrane8.exe" "$@"
}

# Inside a virtual screen: runs the program with a component window that
# closes itself and photographs the screen while the window is up.
if [ "${1:-}" = "--inside-x" ]; then
    shift
    printf 'wait 5000\nclose\n' > "$stage/qendrat-script.txt"
    (
        for _ in $(seq 1 600); do
            grep -q '^mainWindow ' "$stage/qendrat-record.txt" 2>/dev/null && break
            sleep 0.1
        done
        # Give the X server a moment to show what was drawn.
        sleep 2
        xwd -root -silent | /usr/bin/convert xwd:- "$program_shot"
    ) &
    shooter=$!
    run_program "$stage/qendrat-script.txt" "$@"
    wait "$shooter" || true
    exit 0
fi

# True when DISPLAY names a virtual Xvfb screen, which nobody looks at.
display_is_virtual() {
    local number="${DISPLAY#*:}"
    number="${number%%.*}"
    ps -eo args= | grep -Eq "^(/usr/bin/)?Xvfb :${number}( |$)"
}

if [ "$(id -u)" = 0 ]; then bash "$src/tools/install-deps.sh"; fi
bash "$src/tools/build.sh" x86_64 "$root" run_programs

mkdir -p "$stage"
bin="$build/bin"
for f in zephrane8.exe ostrel8.exe kvl_spti.dll qendrat.dll kvl_inet.dll; do
    [ -f "$bin/$f" ] && cp "$bin/$f" "$stage/"
done
if [ -d "$bin/lang" ]; then cp -r "$bin/lang" "$stage/"; fi

print_record() {
    if [ -f "$stage/qendrat-record.txt" ]; then
        echo "run: the burning component received the job descriptor; see $stage/qendrat-record.txt"
        grep -E '^(descriptor\.(productName|languageId|languagePackFile|jobKind|startMode|fullVersion)|event) ' \
            "$stage/qendrat-record.txt" | tr -d '\r' || true
    fi
}

if [ -n "${DISPLAY:-}" ] && ! display_is_virtual; then
    echo "run: zephrane8 opens on display $DISPLAY; the command ends when you close the program's window."
    run_program "" "$@"
    print_record
    exit 0
fi

echo "run: no screen to show the program on; it runs on virtual screens (Xvfb) and pictures are saved."
mkdir -p "$artifacts"
rm -f "$program_shot"
bash "$src/tools/screenshot-splash.sh" "$build"
bash "$src/tools/screenshot-languages.sh" "$build" "$stage/lang"
xvfb-run -a -n $((RANDOM % 400 + 100)) -s "-screen 0 1024x768x24" bash "$0" --inside-x "$@"
print_record
echo "run: pictures of the program:"
for picture in splash-screenshot.png languages-dialog.png component-internet-menu.png component-options-menu.png \
               program-window.png; do
    if [ -f "$artifacts/$picture" ]; then
        echo "  $artifacts/$picture"
    else
        echo "  $artifacts/$picture was not made" >&2
    fi
done

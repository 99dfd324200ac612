# Sourced by the build scripts: a Wine prefix inside the build folder, made
# ready for windows with no display, and a persistent wineserver.
#   wine_session_start <build folder>   sets WINEPREFIX and friends, starts the server
#   wine_session_stop                   ends the server

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver

wine_session_env() {
    local build="$1"
    export WINEPREFIX="$build/wineprefix"
    export WINEARCH=win64
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="winemenubuilder.exe=d"
    # Wine writes below HOME (recycled files, caches): keep it in the build.
    export HOME="$build/home"
    mkdir -p "$HOME"
}

# Wine draws the buttons of window captions with its Marlett font, which the
# fonts-wine package installs in Wine's data folder; this Wine looks for its
# own fonts elsewhere, so the prefix gets a copy in its Fonts folder.
wine_session_add_caption_font() {
    local font=/usr/share/wine/fonts/marlett.ttf fonts="$WINEPREFIX/drive_c/windows/Fonts"
    if [ -f "$font" ] && [ -d "$fonts" ] && [ ! -f "$fonts/marlett.ttf" ]; then cp "$font" "$fonts/"; fi
}

wine_session_start() {
    wine_session_env "$1"
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        "$WINE" wineboot -i </dev/null >/dev/null 2>&1
    fi
    if [ "${WINE_GRAPHICS_DRIVER:-null}" = x11 ]; then wine_session_add_caption_font; fi
    "$WINE" reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "${WINE_GRAPHICS_DRIVER:-null}" /f </dev/null >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1
    "$WINE" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f </dev/null >/dev/null 2>&1
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w
    "$WINESERVER" -p
    "$WINE" wineboot </dev/null >/dev/null 2>&1
    ("$WINE" explorer.exe /desktop </dev/null >/dev/null 2>&1 &)
}

wine_session_stop() {
    "$WINESERVER" -k 2>/dev/null || true
    "$WINESERVER" -w 2>/dev/null || true
}

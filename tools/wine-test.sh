#!/usr/bin/env bash
# The emulator through which ctest runs every test program under Wine.
# With many programs starting at once, Wine now and then fails to start one at
# all: it ends at once, non-zero, without a line of output. A start that wrote
# nothing and failed is tried again (a test program always prints its banner
# first); a program that wrote anything keeps its result.
set -u
out="$(mktemp)" err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
status=1
for attempt in 1 2 3; do
    /usr/lib/wine/wine64 "$@" >"$out" 2>"$err"
    status=$?
    if [ "$status" = 0 ] || [ -s "$out" ] || [ -s "$err" ]; then break; fi
    echo "wine-test.sh: Wine did not start $1 (exit $status, attempt $attempt)" >&2
done
cat "$out"
cat "$err" >&2
exit "$status"

#!/usr/bin/env bash
# The emulator through which ctest runs every test program under Wine.
# With many programs starting at once, Wine now and then fails to start one at
# all: it ends at once, non-zero, without a line of output. A start that wrote
# nothing and failed is tried again (a test program always prints its banner
# first); a program that wrote anything keeps its result. What the program
# writes is passed on as it comes, so a test that ctest stops at its time
# limit still shows how far it got.
set -u
out="$(mktemp)"
trap 'rm -f "$out"' EXIT
status=1
for attempt in 1 2 3; do
    /usr/lib/wine/wine64 "$@" 2>&1 | tee "$out"
    status=${PIPESTATUS[0]}
    if [ "$status" = 0 ] || [ -s "$out" ]; then break; fi
    echo "wine-test.sh: Wine did not start $1 (exit $status, attempt $attempt)" >&2
done
exit "$status"

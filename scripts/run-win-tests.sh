#!/usr/bin/env bash
# Runs the Windows tests under Wine: one test world for the whole run, CTest's
# summary as the last thing printed.
#   scripts/run-win-tests.sh [extra ctest arguments]
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
world=$here/build/win32/wine-world
"$here/scripts/wine-world.sh" start "$world" >/dev/null || { echo "could not start the Wine test world" >&2; exit 1; }
trap '"$here/scripts/wine-world.sh" stop "$world" >/dev/null 2>&1' EXIT
# Wine and the window manager answer show and activation requests asynchronously;
# a test gets a second run before it counts as failed (both runs are in the log).
cd "$here" && ctest --preset win32 ${HIDORA_REPEAT---repeat until-pass:2} "$@"

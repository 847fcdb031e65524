#!/usr/bin/env bash
# What a user downloads starts: the zip unpacked into a fresh folder (no
# config.ini) and Hidora.exe started from there under Wine until its window
# shows. Prints a closing line "N passed, N failed".
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
zip=$here/dist/Hidora-2.00-win32.zip
world=$here/build/win32/dist-world
folder=$(mktemp -d)
passed=0 failed=0
check() {  # check NAME COMMAND...
  if "${@:2}"; then passed=$((passed + 1)); echo "dist: ok: $1"; else failed=$((failed + 1)); echo "dist: FAILED: $1"; fi
}
cleanup() { "$here/scripts/wine-world.sh" stop "$world" >/dev/null 2>&1; rm -rf "$folder"; }
trap cleanup EXIT

check "the zip holds the program, the library and the text" \
  bash -c "unzip -Z1 '$zip' | sort | tr '\n' ' ' | grep -qx 'Hidora/ Hidora/Hidora.dll Hidora/Hidora.exe Hidora/README.txt '"
unzip -q "$zip" -d "$folder"
check "no settings file is shipped" test ! -e "$folder/Hidora/config.ini"

"$here/scripts/wine-world.sh" start "$world" >/dev/null
# shellcheck disable=SC1091
. "$world/env"
(cd "$folder/Hidora" && wine Hidora.exe </dev/null >"$folder/hidora.log" 2>&1 &)
shows() {
  for _ in $(seq 150); do
    xdotool search --onlyvisible --name '^Hidora$' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}
check "the unpacked program starts and shows its window" shows
# Closing asks first; the answer is not needed here: the world ends with the test.
wineserver -k >/dev/null 2>&1
echo "$passed passed, $failed failed"
[ "$failed" = 0 ]

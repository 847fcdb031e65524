#!/usr/bin/env bash
# Photographs the skinned dialogs under Wine into docs/: each dialog at 96 DPI,
# the standard button in its four looks side by side, the ticker, and the small
# dialogs again at 144 DPI (150 %) to show that the layout holds.
#   scripts/screenshots.sh   (make screenshots builds first)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
docs=$here/docs
world=$here/build/win32/screenshot-world
bin=$here/build/win32/bin
mkdir -p "$docs"
shots=$(mktemp -d)
trap '"$here/scripts/wine-world.sh" stop "$world" >/dev/null 2>&1; rm -rf "$shots"' EXIT

"$here/scripts/wine-world.sh" start "$world" >/dev/null
export HIDORA_WINE_WORLD=$world
# shellcheck disable=SC1091
. "$world/env"

gallery() {  # gallery DPI FOLDER
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  mkdir -p "$2"
  (cd "$bin" && "$here/scripts/wine-run.sh" ./skin_gallery.exe "$2" </dev/null >/dev/null 2>&1)
}

gallery 96 "$shots/96"
gallery 144 "$shots/144"

for name in confirm tip about frame-close-hover ticker; do
  cp "$shots/96/$name.png" "$docs/$name.png"
done
convert "$shots/96/button-normal.png" "$shots/96/button-hover.png" "$shots/96/button-pressed.png" \
  "$shots/96/button-disabled.png" +append -scale 200% "$docs/button-states.png"
convert "$shots/144/confirm.png" "$shots/144/tip.png" "$shots/144/about.png" +append "$docs/dialogs-144dpi.png"
echo "screenshots written to $docs"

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

for name in confirm tip about frame-close-hover ticker settings settings-no-tray advanced blacklist whitelist; do
  cp "$shots/96/$name.png" "$docs/$name.png"
done
# The program itself: its main window as a user first sees it.
rm -rf "$shots/run" && mkdir -p "$shots/run"
cp "$bin/Hidora.exe" "$shots/run/"
(cd "$shots/run" && wine Hidora.exe screenshot </dev/null >/dev/null 2>&1 &)
main=
for _ in $(seq 100); do
  main=$(xdotool search --onlyvisible --name '^Hidora$' 2>/dev/null | head -1) && [ -n "$main" ] && break
  sleep 0.1
done
sleep 1
eval "$(xdotool getwindowgeometry --shell "$main")"
import -window root -crop "341x245+$X+$Y" +repage "$docs/main-window.png"
wineserver -k >/dev/null 2>&1 || true

# The version notice and the ticker of a real run against a loopback server: the
# end-to-end test photographs them beside itself.
(cd "$bin" && "$here/scripts/wine-run.sh" ./win_remote_config_e2e_test.exe </dev/null >/dev/null 2>&1) || true
[ -f "$bin/online-notice.png" ] && cp "$bin/online-notice.png" "$docs/online-notice.png"

convert "$shots/96/button-normal.png" "$shots/96/button-hover.png" "$shots/96/button-pressed.png" \
  "$shots/96/button-disabled.png" +append -scale 200% "$docs/button-states.png"
convert "$shots/144/confirm.png" "$shots/144/tip.png" "$shots/144/about.png" +append "$docs/dialogs-144dpi.png"
echo "screenshots written to $docs"

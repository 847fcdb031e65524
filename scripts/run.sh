#!/usr/bin/env bash
# Starts Hidora under Wine.
#   With a display ($DISPLAY answers): on that display, from build/run/ (its own
#   config.ini is kept there between runs) in a private Wine prefix.
#   Without one: a private Xvfb with a window manager and a short scripted demo:
#   two sample windows, a real Ctrl+Shift+A that hides the front one, the next
#   press that brings it back, with a screenshot at each step.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/win32/bin
run=$here/build/run
mkdir -p "$run"
cp "$bin/Hidora.exe" "$bin/Hidora.dll" "$run/" 2>/dev/null || cp "$bin/Hidora.exe" "$run/"

if [ -n "${DISPLAY:-}" ] && xdpyinfo >/dev/null 2>&1; then
  export WINEPREFIX=$run/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  [ -d "$WINEPREFIX" ] || wineboot -i </dev/null >"$run/wineboot.log" 2>&1
  echo "Hidora is running on $DISPLAY (Ctrl+Shift+A hides the front window, Ctrl+Shift+Z the program itself)."
  cd "$run" && exec wine Hidora.exe </dev/null >"$run/hidora.log" 2>&1
fi

# No display: the demo in a world of its own.
world=$here/build/run/world
shots=$here/build/run/screenshots
mkdir -p "$shots"
"$here/scripts/wine-world.sh" start "$world" >/dev/null
trap '"$here/scripts/wine-world.sh" stop "$world" >/dev/null 2>&1' EXIT
# shellcheck disable=SC1091
. "$world/env"

step() { echo "demo: $*"; }
snap() { import -window root "$shots/$1.png"; step "screenshot $shots/$1.png"; }
wait_for() {  # wait_for NAME-REGEX [visible]: a window with that exact title
  for _ in $(seq 100); do
    if xdotool search ${2:+--onlyvisible} --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}
gone() {
  for _ in $(seq 50); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

step "starting Hidora from $run"
(cd "$run" && wine Hidora.exe demo </dev/null >"$run/hidora.log" 2>&1 &)
wait_for '^Hidora$' visible || { echo "demo: Hidora did not come up" >&2; exit 1; }

step "starting two sample windows"
cp "$bin/multi_window_app.exe" "$run/notepad.exe"
(cd "$run" && wine notepad.exe --out "$run/windows.txt" "top:Quarterly report.txt - Notepad" "top:Ideas.txt - Notepad" \
  </dev/null >/dev/null 2>&1 &)
wait_for '^Quarterly report.txt - Notepad$' visible || { echo "demo: the sample did not start" >&2; exit 1; }
sleep 1
report=$(xdotool search --onlyvisible --name '^Quarterly report.txt - Notepad$' | head -1)
xdotool windowactivate --sync "$report" 2>/dev/null || xdotool windowfocus "$report"
sleep 0.5
snap before

step "pressing Ctrl+Shift+A"
xdotool windowfocus "$report"; xdotool key ctrl+shift+a
if gone '^Quarterly report.txt - Notepad$'; then step "the sample's windows are hidden"; else step "the windows did not hide"; fi
sleep 0.5
snap hidden

step "pressing Ctrl+Shift+A again"
hidora=$(xdotool search --onlyvisible --name '^Hidora$' | head -1)
xdotool windowfocus "$hidora"; xdotool key ctrl+shift+a
if wait_for '^Quarterly report.txt - Notepad$' visible; then step "the windows are back"; else step "the windows did not come back"; fi
sleep 0.5
snap after
echo "demo: done; screenshots in $shots (before.png, hidden.png, after.png)"

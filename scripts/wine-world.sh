#!/usr/bin/env bash
# The test world for Windows programs: a private X display (Xvfb) with a window
# manager (openbox), and a private Wine prefix with a persistent wineserver.
#   scripts/wine-world.sh start DIR   create it; writes DIR/env for scripts/wine-run.sh
#   scripts/wine-world.sh stop DIR    end it (wineserver, openbox, Xvfb)
#
# Why a window manager: without one, Wine blocks every ShowWindow(SW_HIDE) of a
# top-level window for about two seconds waiting for a manager that never answers,
# and the focus does not follow SetForegroundWindow.
set -euo pipefail

cmd=${1:?start or stop}
dir=$(mkdir -p "${2:?world folder}" && cd "$2" && pwd)

stop_world() {
  if [ -f "$dir/env" ]; then
    # shellcheck disable=SC1091
    . "$dir/env"
    WINEPREFIX=$WINEPREFIX wineserver -k >/dev/null 2>&1 || true
    for pid in ${HIDORA_OPENBOX_PID:-} ${HIDORA_XVFB_PID:-}; do
      kill "$pid" 2>/dev/null || true
    done
    rm -f "$dir/env"
  fi
}

if [ "$cmd" = stop ]; then
  stop_world
  exit 0
fi
[ "$cmd" = start ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }
stop_world

# A free display number.
display=90
while [ -e "/tmp/.X${display}-lock" ] || [ -e "/tmp/.X11-unix/X${display}" ]; do
  display=$((display + 1))
done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp </dev/null >"$dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -e "/tmp/.X11-unix/X${display}" ] && break
  sleep 0.05
done
export DISPLAY=":$display"

# openbox, told not to focus newly shown windows: a program that forgets to hand
# the focus back must not look right by accident.
cat >"$dir/openbox-rc.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <focus><focusNew>no</focusNew><followMouse>no</followMouse></focus>
  <placement><policy>Smart</policy></placement>
  <desktops><number>1</number></desktops>
</openbox_config>
XML
openbox --sm-disable --config-file "$dir/openbox-rc.xml" </dev/null >"$dir/openbox.log" 2>&1 &
openbox_pid=$!

# The sound: ALSA's null device gives Wine a speakers line with a mute control.
cat >"$dir/asound.conf" <<'ALSA'
pcm.!default { type null }
ctl.!default { type hw card 0 }
ALSA

# A 64-bit prefix runs our 32-bit programs under WOW64, as every 64-bit Windows
# does, and can also run the 64-bit stand-in shell of the tray tests.
export WINEPREFIX="$dir/prefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
# Wine's background processes outlive the command that started them: never let
# them hold the caller's pipes (a CI log pipe would never close).
wineserver -p </dev/null >"$dir/wineserver.log" 2>&1
wineboot -i </dev/null >"$dir/wineboot.log" 2>&1
# A crashing program must print its backtrace and exit, not wait on a dialog.
wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >>"$dir/wineboot.log" 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Audio /d alsa /f </dev/null >>"$dir/wineboot.log" 2>&1
# Fonts as on Windows: "Arial" is Liberation Sans (the same metrics, so dialog
# units and text widths match), Chinese text falls back to WenQuanYi through the
# system's font links, and text is smoothed as Windows does by default.
# REGEDIT4 writes a multi-string as its ANSI bytes, each string ending in a NUL,
# the list in one more.
link_bytes=$(printf 'wqy-microhei.ttc,WenQuanYi Micro Hei' | od -An -tx1 -v | tr -s ' \n' ',' | sed 's/^,//; s/,$//')
link="hex(7):$link_bytes,00,00"
{
  printf 'REGEDIT4\n\n'
  printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\n"Arial"="Liberation Sans"\n\n'
  printf '[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"FontSmoothing"="2"\n'
  printf '"FontSmoothingType"=dword:00000001\n"FontSmoothingGamma"=dword:00000578\n\n'
  printf '[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\FontLink\\SystemLink]\n'
  for face in Arial "Liberation Sans" Tahoma "MS Shell Dlg" "MS Shell Dlg 2" "Microsoft Sans Serif"; do
    printf '"%s"=%s\n' "$face" "$link"
  done
} >"$dir/fonts.reg"
wine regedit /S "$dir/fonts.reg" </dev/null >>"$dir/wineboot.log" 2>&1
# Keep the desktop open for the whole run: Wine closes it a moment after its
# last program ends, and the explorer started again for the next program stalls
# about 10 s waiting for the RpcSs service. wineserver -k at stop ends the ping.
wine start /b ping -n 4000000 127.0.0.1 </dev/null >/dev/null 2>&1
wine rundll32.exe user32.dll,GetDesktopWindow </dev/null >>"$dir/wineboot.log" 2>&1

cat >"$dir/env" <<ENV
export DISPLAY=$DISPLAY
export WINEPREFIX=$WINEPREFIX
export WINEARCH=win64
export WINEDEBUG=-all
export ALSA_CONFIG_PATH=$dir/asound.conf
export HIDORA_XVFB_PID=$xvfb_pid
export HIDORA_OPENBOX_PID=$openbox_pid
ENV
echo "wine world ready: DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX"

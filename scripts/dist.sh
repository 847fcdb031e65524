#!/usr/bin/env bash
# Packs what a user downloads: dist/Hidora-2.00-win32.zip with the program, its
# super-mode library and a short text on how to start it.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/win32/bin
out=$here/dist
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/Hidora" "$out"
# Debug information stays in the build; the shipped files are stripped.
i686-w64-mingw32-strip -o "$stage/Hidora/Hidora.exe" "$bin/Hidora.exe"
i686-w64-mingw32-strip -o "$stage/Hidora/Hidora.dll" "$bin/Hidora.dll"
cat >"$stage/Hidora/README.txt" <<'TXT'
Hidora 2.00

Hidora hides other programs' windows at once when you press a hot key, and
brings them back at the next press.

Starting it: unpack this folder anywhere you can write to (its settings are
kept in config.ini beside Hidora.exe) and run Hidora.exe. Keep Hidora.dll
beside it: the super mode option needs it.

Keys (change them under Options):
  Ctrl+Shift+A   hide the window in front (and its program's other windows);
                 press again to bring them back
  Ctrl+Shift+Z   hide or show Hidora's own window

Closing Hidora's window asks first, then shows every window it still hides.
To start Hidora hidden with Windows, turn on Autostart under Options.
TXT
# Windows line ends for the text a Windows user opens.
sed -i 's/$/\r/' "$stage/Hidora/README.txt"
rm -f "$out/Hidora-2.00-win32.zip"
(cd "$stage" && TZ=UTC touch -d '2026-01-01 00:00:00' Hidora Hidora/* && zip -q -X -r "$out/Hidora-2.00-win32.zip" Hidora)
echo "$out/Hidora-2.00-win32.zip"

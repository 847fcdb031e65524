#!/usr/bin/env bash
# Runs a Windows program inside the current test world (see wine-world.sh).
# CMake uses it as the emulator of the cross build, so CTest runs every Windows
# test through it. The world is found through HIDORA_WINE_WORLD, or at its
# default place in the build tree.
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
world=${HIDORA_WINE_WORLD:-$here/build/win32/wine-world}
if [ ! -f "$world/env" ]; then
  echo "wine-run: no test world at $world (run: scripts/wine-world.sh start $world)" >&2
  exit 2
fi
# shellcheck disable=SC1091
. "$world/env"
exec wine "$@"

#!/usr/bin/env bash
# Fails on an include that points up the layers. From the top:
#
#   app/                                  the application: start-up, main window
#   platform/win32/ fake/ posix/          the adapters: the ports made real (or
#                                         in memory); the application plugs them in
#   dialogs/                              the dialogs and their portable logic
#   controls/                             the skinned controls and their geometry
#   online/ journal/                      the core rooms that use the engine
#   engine/                               the hiding engine
#   settings/                             the settings record and config.ini
#   base/                                 text and small shared helpers
#   platform/*.h   framework/  hooklib/   the ports, our window layer, the hook
#   resources/                            library's interface; resource ids
#
# A file may include files of its own room and of any room below it; rooms on
# the same line do not include each other. The tests, the tools and the
# fixtures sit on top of everything and are not checked.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here"

# The rank of the room a path (relative to the root) belongs to, and its name.
room_of() {
  case $1 in
    app/*) echo "90 app" ;;
    platform/win32/*) echo "80 platform/win32" ;;
    platform/fake/*) echo "80 platform/fake" ;;
    platform/posix/*) echo "80 platform/posix" ;;
    dialogs/*) echo "70 dialogs" ;;
    controls/*) echo "60 controls" ;;
    online/*) echo "50 online" ;;
    journal/*) echo "50 journal" ;;
    engine/*) echo "40 engine" ;;
    settings/*) echo "30 settings" ;;
    base/*) echo "20 base" ;;
    platform/*) echo "10 platform" ;;
    framework/*) echo "10 framework" ;;
    hooklib/*) echo "10 hooklib" ;;
    resources/*) echo "0 resources" ;;
    *) echo "" ;;
  esac
}

status=0
while IFS= read -r file; do
  read -r rank room <<<"$(room_of "$file")"
  while IFS= read -r line; do
    number=${line%%:*}
    target=${line#*:}
    target=${target#*\"}
    target=${target%%\"*}
    # Only the project's own files (a path with a room in front).
    target_room=$(room_of "$target")
    [ -n "$target_room" ] || continue
    read -r target_rank target_name <<<"$target_room"
    [ "$target_name" = "$room" ] && continue
    if [ "$target_rank" -ge "$rank" ]; then
      echo "$file:$number: $room includes $target ($target_name is not below $room)"
      status=1
    fi
  done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
done < <(git ls-files --cached --others --exclude-standard -- \
           'app/*' 'platform/*' 'dialogs/*' 'controls/*' 'online/*' 'journal/*' 'engine/*' \
           'settings/*' 'base/*' 'framework/*' 'hooklib/*' 'resources/*.h' 'resources/*.rc' |
         grep -E '\.(h|cpp|rc)$')
if [ "$status" -eq 0 ]; then
  echo "layers: every include points down"
fi
exit "$status"

#!/usr/bin/env bash
# Renders the artwork into a scratch folder, compares it byte for byte with
# resources/artwork/ (so the committed files are what the description says and
# regeneration is reproducible), then checks the format rules (verify.py).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
committed=$root/resources/artwork
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

/usr/bin/python3 "$root/scripts/artwork/render.py" --out "$tmp"

status=0
if ! lists=$(diff <(cd "$tmp" && ls) <(cd "$committed" && ls) 2>&1); then
  echo "check: the rendered and the committed file lists differ (< rendered, > committed):"
  echo "$lists"
  status=1
fi
for f in "$tmp"/*; do
  name=$(basename "$f")
  if [ -f "$committed/$name" ] && ! cmp -s "$f" "$committed/$name"; then
    echo "check: $name differs from a fresh render (run: make artwork)"
    status=1
  fi
done
/usr/bin/python3 "$root/scripts/artwork/verify.py" "$committed" || status=1
[ "$status" = 0 ] && echo "check: artwork is reproducible"
exit "$status"

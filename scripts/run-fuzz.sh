#!/usr/bin/env bash
# Runs every fuzz target for the given number of seconds, starting from the
# seed files in tests/fuzz/corpus/<target>/ (new inputs go to the build tree).
set -euo pipefail
seconds=${1:-10}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/fuzz
status=0
for src in "$here"/tests/fuzz/*_fuzz.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  corpus=$bin/corpus/$name
  mkdir -p "$corpus"
  seeds=$here/tests/fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=
  echo "fuzz: $name for ${seconds}s"
  if ! "$bin/$name" -max_total_time="$seconds" -max_len=65536 -print_final_stats=0 \
      -artifact_prefix="$bin/" "$corpus" $seeds >"$bin/$name.log" 2>&1; then
    tail -40 "$bin/$name.log"
    status=1
  fi
done
exit $status

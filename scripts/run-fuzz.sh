#!/usr/bin/env bash
# Runs every fuzz target from the seed files in tests/fuzz/corpus/<target>/
# (new inputs go to the build tree), each for at least the given seconds and,
# when a run count is given, on until it has made that many runs too.
#   scripts/run-fuzz.sh SECONDS [MIN_RUNS]
# Prints one line per target: "fuzz: <target> runs=N seconds=S". An input that
# crashed a target is left as build/fuzz/crash-* (and named in the output): put
# it in the target's seed folder, where every later run tries it again.
set -euo pipefail
seconds=${1:-10}
min_runs=${2:-0}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/fuzz
status=0

# The "Done N runs in S second(s)" line libFuzzer ends with.
done_field() { sed -n "s/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\\$2/p" "$1" | tail -1; }

for src in "$here"/tests/fuzz/*_fuzz.cpp; do
  [ -e "$src" ] || continue
  name=$(basename "$src" .cpp)
  corpus=$bin/corpus/$name
  mkdir -p "$corpus"
  seeds=$here/tests/fuzz/corpus/$name
  [ -d "$seeds" ] || seeds=
  runs=0 took=0 limit=(-max_total_time="$seconds")
  while :; do
    log=$bin/$name.log
    if ! "$bin/$name" "${limit[@]}" -max_len=65536 -print_final_stats=0 \
        -artifact_prefix="$bin/" "$corpus" $seeds >"$log" 2>&1; then
      tail -40 "$log"
      echo "fuzz: $name found a crash: $(grep -o "$bin/[a-z]*-[0-9a-f]*" "$log" | tail -1)"
      status=1
      break
    fi
    runs=$((runs + $(done_field "$log" 1))) took=$((took + $(done_field "$log" 2)))
    [ "$runs" -lt "$min_runs" ] || break
    limit=(-runs=$((min_runs - runs)))
  done
  echo "fuzz: $name runs=$runs seconds=$took"
done
exit $status

#!/usr/bin/env bash
# Runs the benchmarks, all of them in tests/bench/: the engine's scaling on the
# fake desktop (native, *_bench.cpp), then the Windows ones under Wine
# (*_bench_win32.cpp, built as wine_<name>_bench.exe: press latency against
# real windows, the cost of a journal write, the kill soak of the journal and
# its guard, the long soak of 10,000 presses across the modes (four to six
# minutes), ...).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
[ -n "${HIDORA_BENCH:-}" ] || "$here/build/native/hidora_bench"
shopt -s nullglob
# The Windows benches run from a folder of their own where the program, its
# library and the bare dialog program are stripped as make dist ships them: the
# test build's debug sections (26 MB) would otherwise be read at every start.
bin=$here/build/win32/bin
bench_bin=$here/build/win32/bench-bin
rm -rf "$bench_bin"
mkdir -p "$bench_bin"
for file in "$bin"/*.exe "$bin"/*.dll; do
  case $(basename "$file") in win_*_test.exe) ;; *) cp "$file" "$bench_bin"/ ;; esac
done
for shipped in Hidora.exe Hidora.dll bare_dialog.exe; do
  [ -f "$bin/$shipped" ] && i686-w64-mingw32-strip -o "$bench_bin/$shipped" "$bin/$shipped"
done
# HIDORA_BENCH=startup runs that one Windows bench alone.
benches=("$bench_bin"/wine_${HIDORA_BENCH:-*}_bench.exe)
if [ ${#benches[@]} -gt 0 ]; then
  world=$here/build/win32/wine-world
  "$here/scripts/wine-world.sh" start "$world" >/dev/null
  trap '"$here/scripts/wine-world.sh" stop "$world" >/dev/null 2>&1' EXIT
  for exe in "${benches[@]}"; do
    out=$here/build/win32/$(basename "$exe" .exe).out
    # Wine's output never goes into a pipe: its helpers would keep it open.
    # One bench that fails says so and leaves the others to run.
    status=0
    (cd "$bench_bin" && "$here/scripts/wine-run.sh" "$exe" >"$out" 2>&1) || status=$?
    tr -d '\r' <"$out"
    [ "$status" -eq 0 ] || echo "$(basename "$exe" .exe): failed (exit $status)"
  done
  # shellcheck disable=SC1091
  . "$world/env"
  [ -n "${HIDORA_BENCH:-}" ] || bash "$here/scripts/idle-bench.sh"
fi

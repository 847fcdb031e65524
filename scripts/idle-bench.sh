#!/usr/bin/env bash
# The running program's idle cost and memory, read from the host: Wine keeps no
# CPU times or memory counters of other processes, but each Windows process is a
# Linux process whose /proc entry has both.
#   idle super_mode=N seconds=S cpu_ms=C cpu_percent=P private_kb=K
#   memory program_kb=K bare_kb=B difference_kb=D
# Private memory is the process's anonymous resident memory (RssAnon). The
# program is measured as it ships (stripped, as make dist packs it), and the
# memory line sets it beside the bare dialog program (tests/fixtures/bare_dialog.cpp,
# stripped too), started at the same moment and read at the same moment.
# Run inside a Wine world (run-bench.sh); HIDORA_IDLE_SECONDS shortens the minute.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/win32/bin
seconds=${HIDORA_IDLE_SECONDS:-60}
ticks=$(getconf CLK_TCK)

# Starts "$1 $2" in folder $3 and prints the Wine process's id (empty when it
# did not start): the Wine process carries the Windows command line as its own.
start_wine() {
  local pid=
  (cd "$3" && exec wine "$1" "$2" </dev/null >/dev/null 2>&1 &)
  for _ in $(seq 100); do
    pid=$(pgrep -x -f "$1 $2" | head -1) && [ -n "$pid" ] && break
    sleep 0.1
  done
  echo "$pid"
}

private_kb() { awk '/^RssAnon:/ {print $2}' "/proc/$1/status"; }

measure() {  # measure SUPER_MODE
  local folder pid bare=
  folder=$(mktemp -d)
  i686-w64-mingw32-strip -o "$folder/Hidora.exe" "$bin/Hidora.exe"
  i686-w64-mingw32-strip -o "$folder/Hidora.dll" "$bin/Hidora.dll"
  printf '[common]\r\nnAttachType=1\r\nbSuperMode=%s\r\n' "$1" >"$folder/config.ini"
  if [ "$1" = 0 ]; then
    i686-w64-mingw32-strip -o "$folder/bare_dialog.exe" "$bin/bare_dialog.exe"
    # Its argument is how long it stays (ms): past the measured minute.
    bare=$(start_wine bare_dialog.exe $(((seconds + 30) * 1000)) "$folder")
  fi
  pid=$(start_wine Hidora.exe "idle$1" "$folder")
  [ -n "$pid" ] || { echo "idle super_mode=$1: the program did not start"; return; }
  sleep 3  # start-up done, the first timers run out
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  local before after private
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  private=$(private_kb "$pid")
  local bare_private=
  [ -n "$bare" ] && bare_private=$(private_kb "$bare")
  kill "$pid" 2>/dev/null || true
  [ -n "$bare" ] && { kill "$bare" 2>/dev/null || true; }
  rm -rf "$folder"
  awk -v s="$1" -v sec="$seconds" -v t="$((after - before))" -v hz="$ticks" -v kb="$private" \
    'BEGIN { ms = t * 1000 / hz; printf "idle super_mode=%s seconds=%d cpu_ms=%.0f cpu_percent=%.3f private_kb=%s\n", s, sec, ms, ms / (sec * 10), kb }'
  if [ "$1" = 0 ]; then
    if [ -n "$bare_private" ]; then
      echo "memory program_kb=$private bare_kb=$bare_private difference_kb=$((private - bare_private))"
    else
      echo "memory: the bare dialog program did not start"
    fi
  fi
}

measure 0
measure 1

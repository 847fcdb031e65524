#!/usr/bin/env bash
# The running program's idle cost and memory, read from the host: Wine keeps no
# CPU times or memory counters of other processes, but each Windows process is a
# Linux process whose /proc entry has both.
#   idle super_mode=N seconds=S cpu_ms=C cpu_percent=P private_kb=K
# Run inside a Wine world (run-bench.sh); HIDORA_IDLE_SECONDS shortens the minute.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin=$here/build/win32/bin
seconds=${HIDORA_IDLE_SECONDS:-60}
ticks=$(getconf CLK_TCK)

measure() {  # measure SUPER_MODE
  local folder pid
  folder=$(mktemp -d)
  cp "$bin/Hidora.exe" "$bin/Hidora.dll" "$folder/"
  printf '[common]\r\nnAttachType=1\r\nbSuperMode=%s\r\n' "$1" >"$folder/config.ini"
  (cd "$folder" && exec wine Hidora.exe "idle$1" </dev/null >/dev/null 2>&1 &)
  pid=
  for _ in $(seq 100); do
    # The Wine process carries the Windows command line as its own.
    pid=$(pgrep -x -f "Hidora.exe idle$1" | head -1) && [ -n "$pid" ] && break
    sleep 0.1
  done
  [ -n "$pid" ] || { echo "idle super_mode=$1: the program did not start"; return; }
  sleep 3  # start-up done, the first timers run out
  cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
  local before after private
  before=$(cpu)
  sleep "$seconds"
  after=$(cpu)
  private=$(awk '/^RssAnon:/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  rm -rf "$folder"
  awk -v s="$1" -v sec="$seconds" -v t="$((after - before))" -v hz="$ticks" -v kb="$private" \
    'BEGIN { ms = t * 1000 / hz; printf "idle super_mode=%s seconds=%d cpu_ms=%.0f cpu_percent=%.3f private_kb=%s\n", s, sec, ms, ms / (sec * 10), kb }'
}

measure 0
measure 1

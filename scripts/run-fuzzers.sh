#!/usr/bin/env bash
# Runs each libFuzzer target for a bounded time from its seed corpus; fails on a crash.
set -euo pipefail
b=$1
secs=${FUZZ_SECONDS:-60}
shopt -s nullglob
for f in "$b"/fuzz/fuzz_*; do
  # The seed folders share the prefix; only executables are targets.
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus=$(mktemp -d)
  if [ -d "$b/fuzz/${name}_seeds" ]; then cp -r "$b/fuzz/${name}_seeds/." "$corpus/"; fi
  echo "fuzzing $name for ${secs}s"
  "$f" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 -print_final_stats=1 "$corpus"
  rm -rf "$corpus"
done

#!/usr/bin/env bash
# Runs every libFuzzer target for a bounded time from its seed corpus, all at once so the
# whole run takes one target's time; fails if any target finds a crash.
set -euo pipefail
b=$1
secs=${FUZZ_SECONDS:-60}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
shopt -s nullglob
names=()
for f in "$b"/fuzz/fuzz_*; do
  # The seed folders share the prefix; only executables are targets.
  [ -f "$f" ] && [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "$work/$name"
  if [ -d "$b/fuzz/${name}_seeds" ]; then cp -r "$b/fuzz/${name}_seeds/." "$work/$name/"; fi
  echo "fuzzing $name for ${secs}s"
  # A crash's reproducer is kept beside the target, named in its log.
  ( rc=0
    "$f" -max_total_time="$secs" -max_len=4096 -rss_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="$b/fuzz/$name-" "$work/$name" \
      >"$work/$name.log" 2>&1 || rc=$?
    echo $rc >"$work/$name.rc" ) &
  names+=("$name")
done
wait
failed=0
for name in "${names[@]}"; do
  rc=$(cat "$work/$name.rc")
  if [ "$rc" != 0 ]; then
    echo "== $name failed (exit $rc):"
    cat "$work/$name.log"
    failed=1
  else
    echo "== $name: $(grep -E '^stat::number_of_executed_units' "$work/$name.log" || true)"
  fi
done
exit $failed

#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs each for a bounded
# time from its seed corpus in fuzz/corpus/<target>; fails on any finding.
# Usage: fuzz.sh [seconds per target]   (default 20)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-20}"
build="$here/build-fuzz"

cmake -S "$here/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
while read -r target; do
  [[ -n "$target" ]] || continue
  # New inputs go to the build folder; the seeds in the tree are only read.
  work="$build/corpus/$target"
  artifacts="$build/findings/$target"
  mkdir -p "$work" "$artifacts"
  log="$build/$target.log"
  if "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" "$work" "$here/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz_$target: $runs esecuzioni, nessun problema"
  else
    echo "fuzz_$target: PROBLEMA TROVATO (dettagli in $log, input in $artifacts)"
    tail -n 40 "$log"
    failed+=("$target")
  fi
done <"$build/fuzzers.txt"
[[ ${#failed[@]} -eq 0 ]]

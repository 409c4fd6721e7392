#!/usr/bin/env bash
# Prints the slowest steps of the last build of a build folder, from Ninja's log, and the sum of all steps.
#   tools/build-times.sh [build folder, default build] [how many, default 20]
set -euo pipefail
dir="${1:-${ZYV_BUILD_DIR:-build}}"
count="${2:-20}"
log="$dir/.ninja_log"
[ -f "$log" ] || { echo "no $log: build first" >&2; exit 1; }
# .ninja_log keeps every build; a step's latest entry is the one that counts. Columns: start end mtime output
# hash; a step with several outputs has one line per output, all with the step's hash, counted once.
awk -F'\t' -v count="$count" '
  /^#/ { next }
  { if (!($5 in name)) name[$5] = $4; took[name[$5]] = $2 - $1 }
  END {
    total = 0; n = 0
    for (out in took) { total += took[out]; n++; printf "%8.1f s  %s\n", took[out] / 1000, out | "sort -rn | head -" count }
    close("sort -rn | head -" count)
    printf "%d steps, %.1f s of step time in all (%.1f min)\n", n, total / 1000, total / 60000
  }' "$log"

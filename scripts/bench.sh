#!/usr/bin/env bash
# Builds and runs the benchmarks, then prints the ratios that matter, all
# measured in this one run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
csv=$(mktemp)
build/tscsim_bench --benchmark_format=csv "$@" | tee "$csv"
echo
awk -F, '
  /^"BM_/ { gsub(/"/, "", $1); t[$1] = $3 }
  END {
    for (r = 201; r <= 20001; r = r * 10 - 9) {
      f = "BM_CalculateCurve/" r; l = "BM_LiteralCurve/" r; x = "BM_ExponentialFloor/" r
      if (l "/iterations:1" in t) l = l "/iterations:1"
      if ((f in t) && (l in t)) printf "R=%-6d literal / fast   = %8.1f\n", r, t[l] / t[f]
      if ((f in t) && (x in t)) printf "R=%-6d fast / floor     = %8.2f\n", r, t[f] / t[x]
    }
  }' "$csv"
rm -f "$csv"

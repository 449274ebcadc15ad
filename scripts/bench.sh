#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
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

# The window, offscreen: a whole press up to its first paint against the
# floor (the memo's bulk insert + the series' replace + one paint of the same
# rows), and a second press over the same range against the first. Goals at
# 200,001 rows: first press / floor at most 1.5, second / first at most 2.
# A press of 200,001 rows with its progress box open throughout against the
# same press without one: the box must cost no more than noise. Then the
# largest press the window takes, with the longest stretch in which its
# progress box went unrepainted, and "くりあ" after it against that press:
# at most about a second.
if [ -x build/tscsim_gui_bench ]; then
  echo
  gui_csv=$(mktemp)
  build/tscsim_gui_bench --benchmark_format=csv "$@" 2>/dev/null | tee "$gui_csv"
  echo
  awk -F, '
    /_median"/ { n = $1; gsub(/"/, "", n); sub(/\/iterations:.*$/, "", n); t[n] = $3 }
    /^"BM_(LargestPress|ClearAfterLargestPress)\// {
      n = $1; gsub(/"/, "", n); split(n, part, "/"); once[part[1]] = $3; largest = part[2]
      if (part[1] == "BM_LargestPress") { unrepainted = $8; gsub(/"/, "", unrepainted) }
    }
    END {
      split("201 20001 200001", rows, " ")
      for (i = 1; i <= 3; i++) {
        r = rows[i]; first = t["BM_FirstPress/" r]; second = t["BM_SecondPress/" r]
        floor = t["BM_FloorMemoInsert/" r] + t["BM_FloorSeriesReplace/" r] + t["BM_FloorPaint/" r]
        if (first > 0 && floor > 0) printf "R=%-6d first press / floor    = %6.2f\n", r, first / floor
        if (first > 0 && second > 0) printf "R=%-6d second / first press  = %6.2f\n", r, second / first
      }
      boxed = t["BM_PressWithBox/200001"]; unboxed = t["BM_PressWithoutBox/200001"]
      if (boxed > 0 && unboxed > 0) printf "R=200001 press with box / without = %6.2f\n", boxed / unboxed
      press = once["BM_LargestPress"]; clear = once["BM_ClearAfterLargestPress"]
      if (press > 0) printf "R=%-7d press, progress box %s\n", largest, unrepainted
      if (press > 0 && clear > 0)
        printf "R=%-7d clear / press         = %6.3f (clear %.0f ms)\n", largest, clear / press, clear
    }' "$gui_csv"
  rm -f "$gui_csv"
  echo
  # Each press in a fresh process, the window shown before it; VmHWM is the peak.
  for rows in 200001 2000001; do
    build/tscsim_press_memory "$rows" 2>/dev/null | awk '{
      for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "R=%-7d peak memory %5.0f MiB, %4.0f MiB over the window before the press\n",
        v["rows"], v["peak_kib"] / 1024, (v["peak_kib"] - v["rss_before_kib"]) / 1024 }'
  done
fi

# Loading the largest files the text list accepts, each in a fresh process.
if [ -x build/tscsim_load_probe ]; then
  echo
  for kind in lines empty long; do
    build/tscsim_load_probe "$kind" 2>/dev/null | awk '{
      for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      printf "load %-5s (%6d lines): %5.2f s, peak memory %4.0f MiB, %4.0f MiB over the window before\n",
        v["kind"], v["lines"], v["seconds"], v["peak_kib"] / 1024, (v["peak_kib"] - v["rss_before_kib"]) / 1024 }'
  done
fi

# An error box for a field of a megabyte against one for an ordinary field.
if [ -x build/tscsim_box_bench ]; then
  echo
  box_csv=$(mktemp)
  build/tscsim_box_bench --benchmark_format=csv 2>/dev/null >"$box_csv"
  awk -F, '/^"BM_/ { gsub(/"/, "", $1); sub(/\/.*$/, "", $1); t[$1] = $3 }
    END { if (t["BM_ErrorBoxShortField"] > 0)
      printf "error box: %.1f ms for a field of 1 MiB, %.2f times one for a short field\n",
        t["BM_ErrorBoxHugeField"], t["BM_ErrorBoxHugeField"] / t["BM_ErrorBoxShortField"] }' "$box_csv"
  rm -f "$box_csv"
fi

# The kinetics engine: one first-order trap against the window's computation
# over 500,001 rows (goal at most 3), ten traps against one (at most 10),
# and the cost of a row at 5,001 to 500,001 rows (flat).
echo
build/tscsim_bench --benchmark_format=csv --benchmark_filter='Kinetics|WindowModel' "$@" 2>/dev/null |
  awk -F, '/^"BM_/ { n = $1; gsub(/"/, "", n); t[n] = $3 }
    END {
      printf "kinetics, 500,001 rows: one trap / window model = %.2f\n", t["BM_KineticsOneTrap/500001"] / t["BM_WindowModelRows/500001"]
      printf "kinetics, 500,001 rows: ten traps / one trap    = %.2f\n", t["BM_KineticsTenTraps/500001"] / t["BM_KineticsOneTrap/500001"]
      printf "kinetics, one trap: time a row at 500,001 / at 5,001 rows = %.2f\n",
        (t["BM_KineticsOneTrap/500001"] / 500001) / (t["BM_KineticsOneTrap/5001"] / 5001) }'

# A fit of two peaks to 1,000 points: goal well under a second.
echo
build/tscsim_fit_bench "$@" 2>/dev/null | grep -E '^BM_|^-|^Benchmark'

# Whole processes of tscsim-cli: --summary against the same run without
# (goal under 1.10), and simulate against the window's computation.
echo
cli_csv=$(mktemp)
build/tscsim_cli_bench --benchmark_format=csv --benchmark_enable_random_interleaving=true "$@" 2>/dev/null | tee "$cli_csv"
awk -F, '
  /_median"/ { n = $1; gsub(/"/, "", n); sub(/\/.*$/, "", n); sub(/_median$/, "", n); t[n] = $3 }
  END { if (t["BM_CliRows"] > 0) {
    printf "200,001 rows: with --summary FILE / without = %.3f\n", t["BM_CliRowsAndSummaryFile"] / t["BM_CliRows"]
    printf "200,001 rows: --summary - alone / rows     = %.3f\n", t["BM_CliSummaryAlone"] / t["BM_CliRows"]
    printf "500,001 rows printed: simulate, one trap / window model = %.2f\n", t["BM_CliSimulate500k"] / t["BM_CliWindowModel500k"]
    printf "500,001 rows printed: simulate, ten traps / one trap    = %.2f\n", t["BM_CliSimulate500kTenTraps"] / t["BM_CliSimulate500k"] } }' "$cli_csv"
rm -f "$cli_csv"

# tscsim-cli's plot of long runs, each in a fresh process with its rows to
# /dev/null: peak memory and wall time, then each against the shortest run.
# The plot keeps a bounded number of points, so the memory stays flat.
if [ -x build/tscsim_cli_plot_memory ]; then
  echo
  for rows in 200000 2000000 20000000; do
    build/tscsim_cli_plot_memory build/tscsim-cli "$rows"
  done | awk '{
      for (i = 1; i <= NF; i++) { split($i, kv, "="); v[kv[1]] = kv[2] }
      if (!base_kib) { base_kib = v["peak_kib"]; base_s = v["seconds"] }
      printf "R=%-8d --plot peak memory %5.1f MiB (%4.2f x R=%d), %6.2f s (%5.1f x)\n",
        v["rows"], v["peak_kib"] / 1024, v["peak_kib"] / base_kib, 200000, v["seconds"], v["seconds"] / base_s }'
fi

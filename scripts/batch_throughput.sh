#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Many curves through tscsim-cli in one run: analyze --each (and fit --each
# --peaks 2) over N files of 300 points with --jobs 1 and --jobs 2, against
# a shell loop of one process per file over fewer files, as curves per
# second; then the peak memory of analyze --each over 1,000 and 10,000
# files, which should be flat. The goals: --jobs 2 at least 1.8 times
# --jobs 1 on a 2-core machine, and 20 times the loop.
# Each timing is the median of REPETITIONS runs, interleaved.
#   scripts/batch_throughput.sh [TSCSIM-CLI] [N] [LOOP-N] [FIT-N] [REPETITIONS]
set -euo pipefail
cli=$(realpath "${1:-build/tscsim-cli}")
files=${2:-10000}
loop_files=${3:-200}
fit_files=${4:-$files}
repetitions=${5:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One curve of two first-order peaks, 300 points, 1 % noise of its own
# per line; every file a copy of it.
"$cli" simulate --start 250 --end 399.5 --step 0.5 --rate 0.1 --no-header \
  --trap E=0.7,nu=1e9,Nt=1e12 --trap E=1.05,nu=1e12,Nt=3e12 |
  awk -F'\t' 'BEGIN { srand(1) } { u = rand(); v = rand();
    printf "%s\t%.7g\n", $1, $2 * (1 + 0.01 * sqrt(-2 * log(u + 1e-300)) * cos(6.283185307 * v)) }' >curve.tsv
most=$((files > fit_files ? files : fit_files))
most=$((most > 10000 ? most : 10000))
names=()
for i in $(seq -w 1 "$most"); do
  cp curve.tsv "c$i.tsv"
  names+=("c$i.tsv")
done

seconds() {  # command...: its wall time, s
  local start=$EPOCHREALTIME
  "$@" >/dev/null || true  # a curve that fails is a row, not the end of the timing
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f", b - a }'
}
loop() {  # command words...: one process per file of the loop's files
  local name
  for name in "${names[@]:0:loop_files}"; do "$cli" "$@" "$name" >/dev/null || true; done
}
rate() { awk -v n="$1" -v s="$2" 'BEGIN { printf "%.1f", n / s }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

report() {  # what, N, command words...: --jobs 1, --jobs 2 and the loop, interleaved, medians
  local what=$1 n=$2
  shift 2
  local one=() two=() single=() round
  for ((round = 0; round < repetitions; round++)); do
    one+=("$(seconds "$cli" "$@" --each --jobs 1 "${names[@]:0:n}")")
    two+=("$(seconds "$cli" "$@" --each --jobs 2 "${names[@]:0:n}")")
    single+=("$(seconds loop "$@")")
  done
  local rate_one rate_two rate_single
  rate_one=$(rate "$n" "$(median <<<"${one[*]}")")
  rate_two=$(rate "$n" "$(median <<<"${two[*]}")")
  rate_single=$(rate "$loop_files" "$(median <<<"${single[*]}")")
  echo "$what: curves/s --jobs 1 $rate_one, --jobs 2 $rate_two, one process each $rate_single (medians of $repetitions)"
  echo "$what: --jobs 2 / --jobs 1 = $(ratio "$rate_two" "$rate_one"), --jobs 2 / one process each = $(ratio "$rate_two" "$rate_single")"
}
report "analyze $files" "$files" analyze --rate 0.1
report "fit --peaks 2 $fit_files" "$fit_files" fit --peaks 2 --rate 0.1

for n in 1000 10000; do
  kib=$(/usr/bin/time -f %M "$cli" analyze --each --jobs 2 --rate 0.1 "${names[@]:0:n}" 2>&1 >/dev/null | tail -n 1)
  echo "analyze --each --jobs 2 over $n files: peak RSS $kib KiB"
done

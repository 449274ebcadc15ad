#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# simulate, analyze and fit under the inputs a hostile user tries: what once
# crashed, hung, printed a wrong number or lost a file, each with the rule
# that now holds.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli_helpers.sh
source "$here/cli_helpers.sh"
examples="$here/../examples"
good="$examples/rate-0.1.tsv"

# No exception escapes a command: the heating-rate method without a result
# still leaves the peak table, then says why, status 1.
run analyze "$good@0.1" "$good@0.2"
check "analyze, one peak temperature at two rates: the table stays" \
  "1 3 tscsim-cli analyze: the heating-rate method has no result: the peaks at different heating rates lie at one temperature" \
  "$status $(wc -l <<<"$out") $err"

# The summary takes rows whose current is not finite: skipped and counted.
# (A trap of the table below, whatever the kinetics now make of it.)
run simulate --step 1 --trap E=0.8,nu=1e8,Nt=1e13,kinetics=otor,R=1e16 --summary -
check "simulate --summary of an extreme trap: no abort" "0 " "$status $err"

# Rows of any width: 1,000 traps, each row 1,002 fields.
traps=()
for _ in $(seq 1000); do traps+=(--trap E=0.8,nu=1e8,Nt=1e13); done
run simulate --start 390 --end 395 --step 1 "${traps[@]}"
check "simulate with 1,000 traps: a header and 6 rows, every one whole" "0 7 1002" \
  "$status $(wc -l <<<"$out") $(awk -F'\t' '{ print NF }' <<<"$out" | sort -u | tr '\n' ' ' | sed 's/ $//')"

# Tm lies between the half-maximum crossings on spiky data.
run analyze --smooth 0.1 - < <(printf '1 0\n2 0\n3 0\n4 -2.25\n5 0.386\n6 -0.58\n7 0\n8 0\n9 0\n10 0\n')
check "analyze, a spike: T1 <= Tm <= T2, 0 <= symmetry <= 1" "0 yes" \
  "$status $(awk -F'\t' 'NR == 2 { print ($5 <= $3 && $3 <= $6 && $8 >= 0 && $8 <= 1) ? "yes" : "no: " $0 }' <<<"$out")"

finish_checks "hostile inputs: every rule holds"

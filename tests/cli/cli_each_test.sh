#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# analyze --each and fit --each: each curve on its own in one table, the
# rows those of the command on the curve alone, a failed curve its own row
# and status 1, the same output on any number of threads, bad usage.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
here=$(cd "$(dirname "$0")" && pwd)
examples="$here/../../examples"
rates="$here/../data/two-peaks-three-rates"
tab=$'\t'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"
run() {  # sets out, err, status
  "$cli" "$@" >"$work/out" 2>"$work/err"
  status=$?
  out=$(cat "$work/out") err=$(cat "$work/err")
}
# A table's rows without its first and last columns.
middle() { awk -F'\t' -v OFS='\t' '{ $1 = ""; $NF = ""; print }' | cut -f2- | sed 's/\t$//'; }

printf '300\t1e-9\nwarm\t2e-9\n' >"$work/broken.tsv"
cd "$examples" || exit 1

# analyze: the middle file broken; the others as analyze prints them alone.
run analyze --each two-peaks.tsv@0.1 "$work/broken.tsv" rate-0.1.tsv@0.1 --jobs 1
check "analyze --each: status 1 for the broken file" 1 "$status"
check "analyze --each: source first, error last" \
  "source${tab}$("$cli" analyze --rate 0.1 two-peaks.tsv | head -n 1 | cut -f2-)${tab}error" "$(head -n 1 <<<"$out")"
alone="$("$cli" analyze two-peaks.tsv@0.1 | sed 1d | cut -f2-)
$("$cli" analyze rate-0.1.tsv@0.1 | sed 1d | cut -f2-)"
check "analyze --each: the good curves' rows are analyze's on each alone" "$alone" \
  "$(sed 1d <<<"$out" | grep -v broken.tsv | middle)"
check "analyze --each: the good rows' error is -" "- - -" "$(sed 1d <<<"$out" | grep -v broken.tsv | cut -f17 | xargs)"
check "analyze --each: the rows in input order" "two-peaks.tsv two-peaks.tsv $work/broken.tsv rate-0.1.tsv" \
  "$(sed 1d <<<"$out" | cut -f1 | xargs)"
broken=$(grep broken.tsv <<<"$out")
# The reason in one field: its tab a blank.
check "analyze --each: the broken file's one row, nan and its reason" \
  "- - nan nan ${tab}$("$cli" analyze "$work/broken.tsv" 2>&1 | sed 's/^tscsim-cli analyze: //' | tr '\t' ' ')" \
  "$(cut -f2-5 <<<"$broken" | tr '\t' ' ') ${tab}$(cut -f17 <<<"$broken")"
first=$out
run analyze --each two-peaks.tsv@0.1 "$work/broken.tsv" rate-0.1.tsv@0.1 --jobs 3
check "analyze --each: --jobs 3 prints what --jobs 1 does" "$first" "$out"

# Many curves on more threads than there are: the same table as one thread.
files=()
for i in $(seq 1 30); do
  case $((i % 3)) in
    0) files+=(rate-0.3.tsv@0.3) ;;
    1) files+=(two-peaks.tsv@0.1) ;;
    2) files+=(rate-1.tsv) ;;
  esac
done
run analyze --each --verbose --jobs 1 "${files[@]}"
first=$out
run analyze --each --verbose --jobs 7 "${files[@]}"
check "analyze --each --verbose: 30 curves on 7 threads as on one" "0 yes" \
  "$status $([ "$out" = "$first" ] && echo yes)"

# A curve without a peak fails alone.
for t in $(seq 300 2 360); do printf '%s\t1e-12\n' "$t"; done >"$work/flat.tsv"
run analyze --each --rate 0.1 "$work/flat.tsv" two-peaks.tsv
check "analyze --each: a curve without a peak" "1 no peak found - -" \
  "$status $(sed -n 2p <<<"$out" | cut -f17) $(sed -n '3,4p' <<<"$out" | cut -f17 | xargs)"

# fit: each curve fitted alone, its peak rows with its goodness.
run fit --each --peaks 2 "$rates/rate-0.1.tsv@0.1" /no/such/file@1 "$rates/rate-2.tsv@2" --jobs 1
check "fit --each: status 1 for the missing file" 1 "$status"
for r in 0.1 2; do
  single=$("$cli" fit --peaks 2 "$rates/rate-$r.tsv@$r")
  goodness="$(grep '^FOM_percent' <<<"$single" | cut -f2)${tab}$(grep '^reduced_chi2' <<<"$single" | cut -f2)${tab}$(grep '^converged' <<<"$single" | cut -f2)"
  check "fit --each: rate $r's rows are fit's on it alone" \
    "$(sed -n '2,3p' <<<"$single" | sed "s/\$/$tab$goodness/")" \
    "$(grep "rate-$r.tsv" <<<"$out" | middle)"
done
check "fit --each: the header" \
  "source${tab}$("$cli" fit --peaks 2 two-peaks.tsv@0.1 | head -n 1)${tab}FOM_percent${tab}reduced_chi2${tab}converged${tab}error" \
  "$(head -n 1 <<<"$out")"
check "fit --each: the missing file's row" \
  "/no/such/file - nan - cannot read '/no/such/file': No such file or directory" \
  "$(grep /no/such/file <<<"$out" | awk -F'\t' '{ print $1, $2, $3, $(NF-1), $NF }')"
first=$out
run fit --each --peaks 2 "$rates/rate-0.1.tsv@0.1" /no/such/file@1 "$rates/rate-2.tsv@2" --jobs 3
check "fit --each: --jobs 3 prints what --jobs 1 does" "$first" "$out"
# Not converged: the rows stay, the reason is their error, status 1.
run fit --each --peaks 2 --max-iterations 1 two-peaks.tsv@0.1
check "fit --each: not converged" "1 no no not converged: the solver did not converge" \
  "$status $(sed 1d <<<"$out" | awk -F'\t' '{ print $(NF-1) }' | xargs) $(sed -n 2p <<<"$out" | awk -F'\t' '{ print $NF }' | cut -d: -f1-2)"

# Bad usage: status 2, one line, nothing printed.
while IFS='|' read -r what expected args; do
  read -ra words <<<"$args"
  run "${words[@]}"
  check "$what" "2 $expected" "$status $err"
done <<EOS
analyze --each --plot|tscsim-cli analyze: --each prints a table of each curve: not with --plot|analyze --each --plot p.png two-peaks.tsv
analyze --each --plot-arrhenius|tscsim-cli analyze: --each prints a table of each curve: not with --plot-arrhenius|analyze --each --plot-arrhenius p.svg two-peaks.tsv
fit --each --curve|tscsim-cli fit: --each prints a table of each curve's fit: not with --curve|fit --each --peaks 2 --curve c.tsv two-peaks.tsv@0.1
fit --each --covariance|tscsim-cli fit: --each prints a table of each curve's fit: not with --covariance|fit --each --peaks 2 --covariance c.tsv two-peaks.tsv@0.1
--jobs 0|tscsim-cli analyze: --jobs takes a whole number from 1 to 1024, not '0'|analyze --each --jobs 0 two-peaks.tsv
--jobs 1.5|tscsim-cli fit: --jobs takes a whole number from 1 to 1024, not '1.5'|fit --each --peaks 2 --jobs 1.5 two-peaks.tsv@0.1
--jobs without --each|tscsim-cli analyze: --jobs computes the curves of --each at once: give --each|analyze --jobs 2 two-peaks.tsv
- twice|tscsim-cli analyze: standard input (-) can be read once|analyze --each - -
EOS

# Standard input among the files.
cp two-peaks.tsv "$work/given.tsv"
run analyze --each --rate 0.1 - two-peaks.tsv <"$work/given.tsv"
check "analyze --each: standard input named -" "$(sed -n 2p <<<"$out" | cut -f2-)" \
  "$(sed -n 4p <<<"$out" | cut -f2-)"

finish_checks "analyze and fit --each: tables, failures, threads and usage as told"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# simulate, analyze and fit under the inputs a hostile user tries: what once
# crashed, hung, printed a wrong number or lost a file, each with the rule
# that now holds.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/cli_helpers.sh
source "$here/cli_helpers.sh"
examples="$here/../../examples"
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
for _ in $(seq 1000); do traps+=(--trap "E=0.8,nu=1e8,Nt=1e13"); done
run simulate --start 390 --end 395 --step 1 "${traps[@]}"
check "simulate with 1,000 traps: a header and 6 rows, every one whole" "0 7 1002" \
  "$status $(wc -l <<<"$out") $(awk -F'\t' '{ print NF }' <<<"$out" | sort -u | tr '\n' ' ' | sed 's/ $//')"

# Tm lies between the half-maximum crossings on spiky data: dips beside
# the top of a peak (a lone spike the smoothing's five points average away).
run analyze --smooth 0.1 - < <(printf '%s\n' '1 0.111' '2 0.286' '3 0.657' '4 1.353' '5 2.494' '6 4.111' \
  '7 6.065' '8 8.007' '9 5.752' '10 10.0' '11 6.694' '12 8.007' '13 6.065' '14 4.111' '15 2.494' '16 1.353' \
  '17 0.657' '18 0.286' '19 0.111' '20 0.039')
check "analyze, a spike: T1 <= Tm <= T2, 0 <= symmetry <= 1" "0 yes" \
  "$status $(awk -F'\t' 'NR == 2 { print ($6 <= $4 && $4 <= $7 && $9 >= 0 && $9 <= 1) ? "yes" : "no: " $0 }' <<<"$out")"

# A line of decimal-comma numbers is refused, not read as other numbers.
run analyze - < <(printf '300,5\t2,54e-12\n301,5\t2,6e-12\n')
check "analyze, decimal commas" \
  "1 tscsim-cli analyze: standard input: line 1: '300,5${tab}2,54e-12' looks like numbers with decimal commas: write decimal points (a comma separates fields)" \
  "$status $err"

# Only the tool's own lines reach stderr: the solver's logger is silent, and
# what it meant is said in the tool's words.
# Three equal starts for one peak, not nudged: the fit cannot tell them apart.
same="$scratch/same-starts.tsv"
printf 'E_eV\tnu_per_s\tn0_per_cm2\n1\t1e12\t1e12\n1\t1e12\t1e12\n1\t1e12\t1e12\n' >"$same"
run fit --peaks 3 --starts 1 --start-values "$same" "$good@0.1"
check "fit of three equal peaks to one: the tool's own words only" \
  "0 tscsim-cli fit: the data do not determine every parameter (their covariance is singular): the deviations are nan" \
  "$status $err"

# Usage is exit 2, files and their contents exit 1; values and bounds in the
# user's own units, shortest form.
while IFS='|' read -r args code message; do
  # shellcheck disable=SC2086
  run fit --peaks 1 $args "$good@0.1"
  check "fit $args" "$code tscsim-cli fit: $message" "$status $err"
done <<EOF
--fix n0=1e50|2|--fix n0=1e50: n0 1e+50 is outside 1e-10 to 1e+40 cm⁻²
--fix nu=1e30|2|--fix nu=1e30: nu 1e+30 is outside 1 to 1e+25 s⁻¹
--fix 1:E=0.01|2|--fix 1:E=0.01: E 0.01 is outside 0.05 to 5 eV
--kinetics otor --fix R=2000|2|--fix R=2000: R 2000 is outside 0 to 1000
--area 1e-40|1|--area 1e-40: the charge of peak 1 gives n0 = 1.999971977263809e+52 cm⁻², outside the fit's 1e-10 to 1e+40 cm⁻² (is the area in cm2?)
--start-values $scratch/missing.tsv|1|cannot read '$scratch/missing.tsv': No such file or directory
--start-values /dev/null|1|cannot read '/dev/null': not a regular file
EOF
printf 'peak\tE_eV\tnu_per_s\tn0_per_cm2\n1\tx\t1e12\t1e10\n' >"$scratch/starts.tsv"
run fit --peaks 1 --start-values "$scratch/starts.tsv" "$good@0.1"
check "fit, bad data in the start values: a file's content, exit 1" \
  "1 tscsim-cli fit: --start-values '$scratch/starts.tsv': line 2: E_eV is not a number" "$status $err"
printf 'peak\tE_eV\tnu_per_s\tn0_per_cm2\n1\t0.9\t1e30\t1e10\n' >"$scratch/starts.tsv"
run fit --peaks 1 --start-values "$scratch/starts.tsv" "$good@0.1"
check "fit, a start value out of bounds in the user's units" \
  "1 tscsim-cli fit: the start value of peak 1: nu 1e+30 is outside 1 to 1e+25 s⁻¹" "$status $err"

# Start values are read as any table is: a byte order mark, CR LF line
# ends, comments and blank lines where a table may have them, blanks around
# a value. Each file starts the fit where the plain one does.
printf 'E_eV\tnu_per_s\tn0_per_cm2\n0.95\t1e11\t1e12\n' >"$scratch/plain.tsv"
run fit --peaks 1 --start-values "$scratch/plain.tsv" "$good@0.1"
plain="$status $out"
check "fit from plain start values" "0 1" "$status $(grep -c "^1$tab" <<<"$out")"
while IFS='|' read -r what text; do
  # shellcheck disable=SC2059
  printf "$text" >"$scratch/starts.tsv"
  run fit --peaks 1 --start-values "$scratch/starts.tsv" "$good@0.1"
  check "fit, start values with $what: as the plain file" "$plain" "$status $out"
  check "fit, start values with $what: nothing on stderr" "" "$err"
done <<'EOF'
a byte order mark and CR LF, as a Windows editor saves them|\xEF\xBB\xBFE_eV\tnu_per_s\tn0_per_cm2\r\n0.95\t1e11\t1e12\r\n
an indented comment before the header|  # from run 3\nE_eV\tnu_per_s\tn0_per_cm2\n0.95\t1e11\t1e12\n
a line of blanks before the row|E_eV\tnu_per_s\tn0_per_cm2\n \t \n0.95\t1e11\t1e12\n
blanks around the values and names|E_eV \t nu_per_s\tn0_per_cm2  \n 0.95\t1e11 \t1e12 \n
EOF
# An empty field keeps its column, as a spreadsheet's unnamed first column.
printf '\tE_eV\tnu_per_s\tn0_per_cm2\n0\t0.95\t1e11\t1e12\n' >"$scratch/starts.tsv"
run fit --peaks 1 --start-values "$scratch/starts.tsv" "$good@0.1"
check "fit, start values after an unnamed column: as the plain file" "$plain" "$status $out"

# "@TEXT" that reads as a number but no finite one is a bad rate, not a
# file name.
for rate in inf nan 1e400 -inf; do
  run analyze "$good@$rate"
  check "analyze FILE@$rate" \
    "2 tscsim-cli analyze: the heating rate after '@' in '$good@$rate' must be a finite number of K/s, not '$rate'" \
    "$status $err"
done

# A file name with a tab or a line break would shift or split the table's
# rows: refused before anything is read.
for name in "a${tab}b.tsv" $'a\nb.tsv' $'a\rb.tsv'; do
  cp "$good" "$scratch/$name"
  shown=$(printf '%s' "$name" | sed 's/\t/\\t/; s/\r/\\r/' | sed -z 's/\n/\\n/')
  for command in "analyze" "fit --peaks 1"; do
    # shellcheck disable=SC2086
    run $command "$scratch/$name@0.1"
    check "$command, a name with a control character" \
      "2 tscsim-cli ${command%% *}: the file name '$scratch/$shown@0.1' holds a tab or a line break, which would break the table's rows: rename the file, or give it as - (standard input)" \
      "$status $err"
  done
done

# Two outputs to one file, also through ./, .. or a symbolic link: bad
# usage before anything is computed, and the file untouched.
mkdir -p "$scratch/out"
echo keep >"$scratch/out/kept.png"
ln -s kept.png "$scratch/out/link.png"
o=$scratch/out
while IFS='|' read -r what args; do
  # shellcheck disable=SC2086
  run $args
  check "$what: one file for two outputs" "2 keep" "$status $(cat "$o/kept.png")"
  check "$what: nothing printed" "" "$out"
done <<EOF
simulate, --plot and --summary|simulate --trap E=0.8,nu=1e8,Nt=1e13 --plot $o/kept.png --summary $o/./kept.png
simulate, through a link|simulate --trap E=0.8,nu=1e8,Nt=1e13 --summary $o/link.png --plot $o/kept.png
fit, --curve and --plot|fit --peaks 1 $good@0.1 --curve $o/../out/kept.png --plot $o/kept.png
the window model's command|--plot $o/link.png --summary $o/kept.png
EOF
run simulate --trap E=0.8,nu=1e8,Nt=1e13 --plot "$o/new.png" --summary "$o/../out/new.png"
check "simulate, one new file for two outputs" \
  "2 tscsim-cli simulate: --plot and --summary name one file, '$o/../out/new.png': give each its own" "$status $err"

finish_checks "hostile inputs: every rule holds"

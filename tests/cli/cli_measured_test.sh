#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# analyze and fit from the command line: the output's layout against golden
# files (numbers to four digits), the reader's errors as the tool reports
# them, bad usage, standard input, fixed values and the files they write.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
here=$(cd "$(dirname "$0")" && pwd)
examples="$here/../../examples"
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
# Every number to four significant digits: the layout, not the last bits.
rounded() { awk -F'\t' -v OFS='\t' '{ for (i = 1; i <= NF; i++) if ($i ~ /^-?[0-9.]+(e[-+]?[0-9]+)?$/) $i = sprintf("%.4g", $i); print }'; }

# The output's layout: golden files.
cd "$examples" || exit 1
run analyze --rate 0.1 two-peaks.tsv
check "analyze: golden" "$(cat "$here/../golden/analyze-two-peaks.tsv")" "$(rounded <<<"$out")"
run analyze rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 rate-1.tsv@1
check "analyze, three rates: golden" "$(cat "$here/../golden/analyze-three-rates.tsv")" "$(rounded <<<"$out")"
run fit --peaks 2 two-peaks.tsv@0.1
check "fit: golden" "$(cat "$here/../golden/fit-two-peaks.tsv")" "$(rounded <<<"$out")"
run fit --peaks 1 rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 rate-1.tsv@1
check "fit, three rates at once: golden" "$(cat "$here/../golden/fit-three-rates.tsv")" "$(rounded <<<"$out")"

# Standard input is a file like any other.
run analyze --rate 0.1 - <two-peaks.tsv
check "analyze from standard input" "$("$cli" analyze --rate 0.1 two-peaks.tsv | sed 's/^two-peaks.tsv/-/')" "$out"

# A value held by --fix stays exactly, with no deviation.
run fit --peaks 2 --fix 1:E=0.7 two-peaks.tsv@0.1
check "fit: a fixed energy" "1${tab}0.7${tab}0" "$(sed -n 2p <<<"$out" | cut -f1-3)"
# fit's start values find the peaks with analyze's smoothing, 2 K unless told.
run fit --peaks 2 --smooth 2 two-peaks.tsv@0.1
check "fit --smooth 2 is the default" "$("$cli" fit --peaks 2 two-peaks.tsv@0.1)" "$out"
run fit --peaks 2 --smooth 30 --max-iterations 1 two-peaks.tsv@0.1
check "fit --smooth 30 (one peak found) starts elsewhere" "0 yes" \
  "$status $([ "$out" != "$("$cli" fit --peaks 2 --max-iterations 1 two-peaks.tsv@0.1)" ] && echo yes)"
run fit --peaks 2 --max-iterations 1 two-peaks.tsv@0.1
check "fit capped at one iteration: not converged, status 0" \
  "0 converged${tab}no reason${tab}the solver did not converge: Maximum number of iterations reached. Number of iterations: 1." \
  "$status $(tail -n 2 <<<"$out" | tr '\n' ' ' | sed 's/ $//')"

# The number of peaks by BIC: a table of each number tried, an empty line,
# then the fit of the chosen number as --peaks N prints it.
cd "$examples" || exit 1
run fit --peaks 1-3 two-peaks.tsv@0.1
check "fit --peaks 1-3: the table" "peaks${tab}FOM_percent${tab}BIC${tab}pinned 1 2 3 " \
  "$(sed -n 1p <<<"$out") $(sed -n '2,4p' <<<"$out" | cut -f1 | xargs) $(sed -n 5p <<<"$out")"
chosen=$(sed -n '2,4p' <<<"$out" | sort -t"$tab" -k4,4 -k3,3g | head -n 1 | cut -f1)
check "fit --peaks 1-3: the chosen number's rows follow" "$((chosen + 1))" \
  "$(sed -n '6,$p' <<<"$out" | sed '/^$/q' | grep -c .)"
# Two peaks at three rates, their currents twenty times apart, 1 % noise of
# each point: each curve's residuals weigh alike in the BIC, so the slowest
# curve's misfit counts as much as the fastest's (one pooled sum of squares
# chose 3 here).
rates="$here/../data/two-peaks-three-rates"
run fit --peaks 1-4 "$rates/rate-0.1.tsv@0.1" "$rates/rate-0.5.tsv@0.5" "$rates/rate-2.tsv@2"
check "fit --peaks 1-4 over three rates: two peaks" "0 2" \
  "$status $(sed -n '8,$p' <<<"$out" | sed '/^$/q' | grep -c .)"
run fit --peaks auto two-peaks.tsv@0.1
tried=$(sed -n '2,$p' <<<"$out" | sed '/^$/q' | grep -c .)
check "fit --peaks auto: from 1 to at least 2 past the 2 analyze finds" "0 1 yes" \
  "$status $(sed -n 2p <<<"$out" | cut -f1) $([ "$tried" -ge 4 ] && echo yes)"
# Start values as a plot shows them: Tm, Im and E.
printf 'Tm_K\tIm\tE_eV\n318\t1.1e-9\t0.7\n377\t2.3e-9\t1.0\n' >"$work/maxima.tsv"
run fit --peaks 2 --start-values "$work/maxima.tsv" two-peaks.tsv@0.1
# The same optimum, whatever the iterations from either start.
check "fit --start-values Tm_K, Im, E_eV: the fit of the plain start" \
  "$(rounded <<<"$("$cli" fit --peaks 2 two-peaks.tsv@0.1)" | cut -f1-2 | grep -v '^iterations')" \
  "$(rounded <<<"$out" | cut -f1-2 | grep -v '^iterations')"
# With counts a start's Im is in counts per channel and its area_counts,
# where given, the photons n0 S: either starts the fit of tl-counts.tsv (4e5
# and 6e5 photons) so near that one step lands within 1 % of them, while an
# Im a hundred times low without area_counts does not.
printf 'Tm_K\tIm\tE_eV\n431\t10751\t1.1\n492\t16165\t1.45\n' >"$work/counts-maxima.tsv"
printf 'Tm_K\tIm\tE_eV\tarea_counts\n431\t100\t1.1\t4e5\n492\t160\t1.45\t6e5\n' >"$work/counts-areas.tsv"
printf 'Tm_K\tIm\tE_eV\n431\t100\t1.1\n492\t160\t1.45\n' >"$work/counts-low.tsv"
for start in maxima:yes areas:yes low:no; do
  run fit --peaks 2 --signal counts --max-iterations 1 --start-values "$work/counts-${start%:*}.tsv" tl-counts.tsv@2
  check "fit --signal counts --start-values ${start%:*}: one step from the photons" "${start#*:}" \
    "$(awk -F'\t' 'NR == 2 { a = $8 } NR == 3 { b = $8 }
      END { print (a > 396000 && a < 404000 && b > 594000 && b < 606000) ? "yes" : "no" }' <<<"$out")"
done
run fit --peaks 2 --starts 3 two-peaks.tsv@0.1
check "fit --starts: the same bits each run" "$out" "$("$cli" fit --peaks 2 --starts 3 two-peaks.tsv@0.1)"

# Two peaks with a valley at 67 % of the lower one's height: two maxima
# under the default --prominence of 25 %; under 50 % the lower one is no
# maximum, and shows as a shoulder.
awk 'BEGIN { for (t = 300; t <= 420; t += 0.5) printf "%g\t%.6e\n", t, 1e-9 * (exp(-((t - 340) / 8)^2 / 2) + 0.6 * exp(-((t - 366) / 8)^2 / 2)) }' >"$work/valley.tsv"
run analyze "$work/valley.tsv"
check "analyze: a valley at 67 %, two maxima" "maximum 340 maximum 366" \
  "$(awk -F'\t' 'NR > 1 { printf "%s%s %.0f", (NR > 2 ? " " : ""), $3, $4 }' <<<"$out")"
run analyze --prominence 50% "$work/valley.tsv"
check "analyze --prominence 50%: a maximum and a shoulder" "maximum 340 shoulder 367" \
  "$(awk -F'\t' 'NR > 1 { printf "%s%s %.0f", (NR > 2 ? " " : ""), $3, $4 }' <<<"$out")"
check "analyze --prominence 50%: both composite" "yes yes" "$(awk -F'\t' 'NR > 1 { printf "%s%s", (NR > 2 ? " " : ""), $16 }' <<<"$out")"
run analyze --prominence 0.5 "$work/valley.tsv"
check "analyze --prominence 0.5 is 50%" "$("$cli" analyze --prominence 50% "$work/valley.tsv")" "$out"

# --initial-rise: the default range is 1 % to 10 %; another range reads
# other points of the same rise, and the deviation comes with it.
run analyze --initial-rise 1%,0.1 rate-0.1.tsv
check "analyze --initial-rise 1%,0.1 is the default" "$("$cli" analyze rate-0.1.tsv)" "$out"
run analyze --initial-rise 0.001,0.5 rate-0.1.tsv
check "analyze --initial-rise 0.001,0.5: another E, near 1 eV, with its deviation" "yes yes yes" \
  "$(awk -F'\t' -v d="$("$cli" analyze rate-0.1.tsv | awk -F'\t' 'NR == 2 { print $10 }')" 'NR == 2 {
      printf "%s %s %s", ($10 != d ? "yes" : "no"), ($10 > 0.95 && $10 < 1.05 ? "yes" : "no"), ($11 > 0 ? "yes" : "no") }' <<<"$out")"

# The files fit writes.
run fit --peaks 2 two-peaks.tsv@0.1 --curve "$work/curve.tsv"
check "fit --curve: header and rows" "temperature_K${tab}measured_A${tab}fitted_A${tab}peak1_A${tab}peak2_A 202" \
  "$(head -n 1 "$work/curve.tsv") $(wc -l <"$work/curve.tsv")"
if [ "${TSCSIM_DRAWS:-yes}" = yes ]; then  # a build without the window draws nothing
  run fit --peaks 2 two-peaks.tsv@0.1 --plot "$work/fit.png"
  check "fit --plot: a PNG" "PNG" "$(head -c 4 "$work/fit.png" | tail -c 3)"
  # Each file's points in a light tint of its line: black's and orange's.
  run fit --peaks 1 rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 --plot "$work/fit.svg"
  check "fit --plot of two files: the markers' tints" "yes yes" \
    "$(grep -q 'fill="#737373"' "$work/fit.svg" && echo yes) $(grep -q 'fill="#f1ca73"' "$work/fit.svg" && echo yes)"

  # analyze --plot-arrhenius: the initial rise's points and line of each
  # maximum that has one (of two-peaks.tsv, the first), the table unchanged;
  # a second panel only with several heating rates.
  table=$("$cli" analyze --rate 0.1 two-peaks.tsv)
  run analyze --rate 0.1 two-peaks.tsv --plot-arrhenius "$work/rise.svg" --plot "$work/peaks.png"
  check "analyze --plot-arrhenius: exit, table" "0 yes" "$status $([ "$out" = "$table" ] && echo yes)"
  svg=$(cat "$work/rise.svg")
  for text in "1000 / T (K⁻¹)" "ln(I / A)" "peak 1: initial rise" "E = 0.695 eV"; do
    grep -qF -- "$text" <<<"$svg" || check "analyze --plot-arrhenius shows $text" "found" "missing"
  done
  check "analyze --plot-arrhenius of one rate: no heating-rate panel" "0 no" \
    "$(grep -c 'peak 2' <<<"$svg") $(grep -qF '1000 / Tm' <<<"$svg" && echo yes || echo no)"
  # The line: black, a series' pen, two points, besides the legend's sample;
  # its points as dots.
  lines=$(grep -A3 'stroke="#000000"[^>]*stroke-width="1.2" stroke-linecap="round"' <<<"$svg" |
    grep -c '<polyline[^>]*points="[0-9.]*,[0-9.]* [0-9.]*,[0-9.]* "')
  dots=$(grep -c '<circle' <<<"$svg")
  if [ "$lines" -lt 2 ] || [ "$dots" -lt 6 ]; then
    check "analyze --plot-arrhenius: the line and its points" "2+ 6+" "$lines $dots"
  fi
  check "analyze --plot and --plot-arrhenius: both PNG and SVG" "PNG <svg" \
    "$(head -c 4 "$work/peaks.png" | tail -c 3) $(grep -o -m1 '<svg' "$work/rise.svg")"
  run analyze rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 rate-1.tsv@1 --plot-arrhenius "$work/rates.png" --plot-size 1000x800
  check "analyze --plot-arrhenius of three rates: a PNG of the size" "0 PNG 1000x800" \
    "$status $(head -c 4 "$work/rates.png" | tail -c 3) $(od -An -tu1 -j16 -N8 "$work/rates.png" |
      awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }')"
  # Two panels share the height of any size the parser takes, the least too.
  for size in 200x150 400x300 500x400 800x400; do
    run fit --peaks 2 two-peaks.tsv@0.1 --plot "$work/small-fit.png" --plot-size "$size"
    run2=$status
    run analyze rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 --plot-arrhenius "$work/small-rates.png" --plot-size "$size"
    check "fit --plot and analyze --plot-arrhenius of two rates at $size: drawn" "0 0 $size $size" \
      "$run2 $status $(for f in small-fit small-rates; do od -An -tu1 -j16 -N8 "$work/$f.png" |
        awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'; done | tr '\n' ' ' | sed 's/ $//')"
  done
  run analyze rate-0.1.tsv@0.1 rate-0.3.tsv@0.3 rate-1.tsv@1 --plot-arrhenius "$work/rates.svg"
  svg=$(cat "$work/rates.svg")
  for text in "1000 / Tm (K⁻¹)" "each file's largest peak" "E = 1 eV, " "1.01×10¹²" "rate-1.tsv peak 1: initial rise"; do
    grep -qF -- "$text" <<<"$svg" || check "analyze --plot-arrhenius of three rates shows $text" "found" "missing"
  done
  # The legend names the files by their base names, not their paths.
  run analyze "$examples/rate-0.1.tsv@0.1" "$examples/rate-0.3.tsv@0.3" --plot-arrhenius "$work/paths.svg"
  check "analyze --plot-arrhenius: base names in the legend" "0 yes no" \
    "$status $(grep -qF 'rate-0.3.tsv peak 1: initial rise' "$work/paths.svg" && echo yes) $(grep -qF "$examples/rate" "$work/paths.svg" && echo yes || echo no)"
  run analyze --signal counts tl-counts.tsv --plot-arrhenius "$work/counts-rise.svg"
  check "analyze --signal counts --plot-arrhenius: ln(counts)" "0 yes no" \
    "$status $(grep -qF 'ln(counts)' "$work/counts-rise.svg" && echo yes) $(grep -qF 'ln(I / A)' "$work/counts-rise.svg" && echo yes || echo no)"
  # From the top of its one peak on: no initial rise to draw, one line,
  # status 1, the table printed and no figure.
  awk 'NR > 1 && $2 + 0 >= top { top = $2 + 0; at = NR } { line[NR] = $0 } END { for (i = at; i <= NR; i++) print line[i] }' \
    rate-1.tsv >"$work/from-top.tsv"
  run analyze "$work/from-top.tsv" --plot-arrhenius "$work/no-rise.png"
  check "analyze --plot-arrhenius with no initial rise: status, one line, the table, no file" "1 1 yes 2 no" \
    "$status $(wc -l <<<"$err") $(grep -q 'no maximum had an initial rise' <<<"$err" && echo yes) $(wc -l <<<"$out") $([ -e "$work/no-rise.png" ] && echo yes || echo no)"
  run analyze --rate 0.1 two-peaks.tsv --plot-arrhenius "$work/missing/rise.png"
  check "analyze --plot-arrhenius that cannot be written: status, one line, the table" "1 1 yes" \
    "$status $(wc -l <<<"$err") $([ "$out" = "$table" ] && echo yes)"
fi
# --covariance: named, symmetric, its diagonal the squares of the printed
# deviations (n0's as its log10: sd(n0) / (n0 ln 10)), the correlation's
# diagonal 1; the held n0 of peak 2 left out.
run fit --peaks 2 --fix 2:n0=3e12 two-peaks.tsv@0.1 --covariance "$work/cov.tsv"
check "fit --covariance: the blocks' names" \
  "parameter E_1 log10_nu_1 log10_n0_1 E_2 log10_nu_2|parameter E_1 log10_nu_1 log10_n0_1 E_2 log10_nu_2" \
  "$(awk '/^# covariance/ { getline; a = $0 } /^# correlation/ { getline; b = $0 } END { print a "|" b }' "$work/cov.tsv" | tr '\t' ' ')"
check "fit --covariance: symmetric, diagonals sd^2 and 1" "symmetric" "$(printed=$out awk -F'\t' '
  BEGIN {  # the printed rows: E_sd, log10_nu_sd, n0 and n0_sd of each peak
    split(ENVIRON["printed"], lines, "\n")
    for (i = 2; i <= 3; i++) { split(lines[i], f, "\t"); p = i - 1
      sd["E_" p] = f[3]; sd["log10_nu_" p] = f[5]; sd["log10_n0_" p] = f[7] / (f[6] * log(10)) }
  }
  /^# / { block = $0; row = 0; next }
  /^parameter/ { n = NF - 1; next }
  NF > 1 { row++; for (j = 2; j <= NF; j++) m[block, row, j - 1] = $j; name[row] = $1 }
  END {
    bad = 0
    for (i = 1; i <= n; i++) {
      for (j = 1; j <= n; j++) {
        if (m["# covariance", i, j] != m["# covariance", j, i]) bad = 1
        if (m["# correlation", i, j] != m["# correlation", j, i]) bad = 1
      }
      if (m["# correlation", i, i] != 1) bad = 1
      if (sprintf("%.4g", sqrt(m["# covariance", i, i])) != sprintf("%.4g", sd[name[i]])) bad = 1
    }
    print (bad || n != 5) ? "not symmetric or off: n=" n : "symmetric"
  }' "$work/cov.tsv")"
# A fitted background's rows follow the peaks', its comment names them,
# and their diagonal is the square of the printed deviations.
run fit --peaks 2 --background linear two-peaks.tsv@0.1 --covariance "$work/cov.tsv"
check "fit --covariance with a background: its rows, named" \
  "1 E_1 log10_nu_1 log10_n0_1 E_2 log10_nu_2 log10_n0_2 background_intercept_1 background_slope_1" \
  "$(grep -c "^# then each file N's background: background_intercept_N in A and background_slope_N" "$work/cov.tsv") $(awk '/^# covariance/ { getline; print; exit }' "$work/cov.tsv" | cut -f2- | tr '\t' ' ')"
check "fit --covariance with a background: its diagonal the printed deviations squared" "yes yes" \
  "$(printed=$out awk -F'\t' '
    BEGIN { n = split(ENVIRON["printed"], lines, "\n")
      for (i = 1; i <= n; i++) { split(lines[i], f, "\t"); value[f[1]] = f[2] } }
    /^# correlation/ { exit }
    $1 == "background_intercept_1" { print (sprintf("%.6g", sqrt($8)) == sprintf("%.6g", value["background_intercept_sd_1_A"])) ? "yes" : "no" }
    $1 == "background_slope_1" { print (sprintf("%.6g", sqrt($9)) == sprintf("%.6g", value["background_slope_sd_1_A_per_K"])) ? "yes" : "no" }
  ' "$work/cov.tsv" | tr '\n' ' ' | sed 's/ $//')"
# Incandescence under the example: 5e-12 + 3e-10 exp((T - 450 K) / 20 K) A.
# The exponential background finds its B and C, says A, B and C on their
# own lines and in the covariance's comment, and draws it in the curve
# table; a line leaves more of the curve unexplained.
awk 'NR <= 2 { print; next } { printf "%s\t%.6e\n", $1, $2 + 5e-12 + 3e-10 * exp(($1 - 450) / 20) }' \
  two-peaks.tsv >"$work/incandescent.tsv"
run fit --peaks 2 --background exponential "$work/incandescent.tsv@0.1" --covariance "$work/cov.tsv" \
  --curve "$work/curve.tsv"
check "fit --background exponential: B and C found, converged" "yes yes yes" \
  "$(awk -F'\t' '$1 == "background_B_1_A" { print ($2 > 2.9e-10 && $2 < 3.1e-10) ? "yes" : "no" }
    $1 == "background_C_1_K" { print ($2 > 19.4 && $2 < 20.6) ? "yes" : "no" }
    $1 == "converged" { print $2 }' <<<"$out" | tr '\n' ' ' | sed 's/ $//')"
check "fit --background exponential: A's lines, at_bound, the comment, the curve's column" "1 1 - 1 1" \
  "$(grep -c '^background_A_1_A' <<<"$out") $(grep -c '^background_A_sd_1_A' <<<"$out") $(awk -F'\t' '$1 == "background_at_bound_1" { print $2 }' <<<"$out") $(grep -c "^# then each file N's background: background_A_N and background_B_N in A" "$work/cov.tsv") $(head -n 1 "$work/curve.tsv" | grep -c 'background_A')"
exponential_fom=$(awk -F'\t' '$1 == "FOM_percent" { print $2 }' <<<"$out")
# With counts the covariance's comment gives the background's unit as counts.
run fit --peaks 2 --signal counts --weights poisson-ml --background exponential tl-counts.tsv@2 \
  --covariance "$work/cov.tsv"
check "fit --signal counts --covariance: the background in counts" "0 1" \
  "$status $(grep -c "^# then each file N's background: background_A_N and background_B_N in counts," "$work/cov.tsv")"
run fit --peaks 2 --background linear "$work/incandescent.tsv@0.1"
check "fit: a line fits incandescence worse" yes \
  "$(awk -F'\t' -v e="$exponential_fom" '$1 == "FOM_percent" { print ($2 > 2 * e) ? "yes" : "no" }' <<<"$out")"
# The BIC line is the one MIN-MAX's table gives that number of peaks.
run fit --peaks 2-2 two-peaks.tsv@0.1
check "fit: BIC as the table's" "$(awk -F'\t' 'NR == 2 { print $3 }' <<<"$out" | rounded)" \
  "$(awk -F'\t' '$1 == "BIC" { print $2 }' <<<"$out" | rounded)"
run fit --peaks 2 two-peaks.tsv@0.1 --curve "$work/missing/curve.tsv"
check "fit --curve that cannot be written" "1 '$work/missing/curve.tsv' に曲線を書き込めません: ファイルまたはフォルダーが見つかりません." \
  "$status $err"

# Each command's help: on stdout, status 0, within 80 columns.
for command in simulate analyze fit; do
  run "$command" --help
  check "$command --help" "0 Usage: tscsim-cli $command" "$status $(head -n 1 <<<"$out" | cut -d' ' -f1-3)"
  check "$command --help fits 80 columns" "" "$(awk 'length($0) > 80' <<<"$out")"
done

# Files that are no curve: exit 1, one line naming the file and the fault.
cd "$work" || exit 1
printf '300\t1e-12\n301\tx\n' >bad-line.tsv
printf '300\t1e-12\n' >short.tsv
awk 'BEGIN { for (t = -50; t < 0; t++) print t "\t1e-12" }' >celsius.tsv
awk 'BEGIN { for (t = 300; t < 320; t++) print (t == 310 ? 305 : t) "\t1e-12" }' >backwards.tsv
mkfifo fifo.tsv
mkdir folder.tsv
while IFS='|' read -r file message; do
  run analyze "$file"
  check "analyze $file" "1 tscsim-cli analyze: $message" "$status $err"
done <<'EOF_FILES'
bad-line.tsv|'bad-line.tsv': line 2: '301	x' is not two numbers
short.tsv|'short.tsv': only 1 point: at least 10 are needed
celsius.tsv|'celsius.tsv': all temperatures are below 0 K: temperatures must be in kelvin; for °C give --celsius
backwards.tsv|'backwards.tsv': line 11: the temperature 305 K steps back from 309 K at line 10; give --sort to sort the points by temperature
missing.tsv|cannot read 'missing.tsv': No such file or directory
fifo.tsv|cannot read 'fifo.tsv': not a regular file
folder.tsv|cannot read 'folder.tsv': Is a directory
EOF_FILES

# --sort: points in any order, sorted by temperature, points of equal
# temperature averaged; the result is the sorted file's.
grep -v '^[#T]' "$examples/two-peaks.tsv" | tac >reversed.tsv
grep -v '^[#T]' "$examples/two-peaks.tsv" | awk '{ print; print }' >doubled.tsv
for file in reversed.tsv doubled.tsv; do
  run fit --peaks 2 --sort "$file@0.1"
  check "fit --sort $file: the sorted curve's fit" "0 $("$cli" fit --peaks 2 "$examples/two-peaks.tsv@0.1")" "$status $out"
  run analyze --sort --rate 0.1 "$file"
  check "analyze --sort $file: the sorted curve's peaks" "0 $("$cli" analyze --rate 0.1 "$examples/two-peaks.tsv" | sed "s|$examples/two-peaks.tsv|$file|")" "$status $out"
done
# Counts: rows of one temperature are one channel counted in parts, summed.
grep -v '^[#T]' "$examples/tl-counts.tsv" | awk '{ h = $2 / 2; printf "%s\t%.17g\n%s\t%.17g\n", $1, h, $1, $2 - h }' >halves.tsv
run analyze --signal counts --sort halves.tsv
check "analyze --signal counts --sort of halves: the whole channels' peaks" \
  "0 $("$cli" analyze --signal counts "$examples/tl-counts.tsv" | sed "s|$examples/tl-counts.tsv|halves.tsv|")" "$status $out"
run fit --peaks 2 reversed.tsv@0.1
check "fit without --sort names it" "1 yes" "$status $(grep -q 'give --sort to sort the points by temperature$' <<<"$err" && echo yes)"

# Temperatures in °C, by --celsius or by a header naming °C: the results of
# the same curve in kelvin, each number rounded to 9 digits (the °C texts
# hold the kelvin values to 10).
rounded() { awk -F'\t' -v OFS='\t' 'NR > 1 { for (k = 1; k <= NF; k++) if ($k + 0 == $k && $k ~ /[0-9]/) $k = sprintf("%.9g", $k) } { $1 = "" } 1'; }
grep -v '^[#T]' "$examples/two-peaks.tsv" | awk -F'\t' '{ printf "%.10g\t%s\n", $1 - 273.15, $2 }' >in-celsius.tsv
{ printf 'T (°C)\tI (A)\n'; cat in-celsius.tsv; } >celsius-header.tsv
kelvin_peaks=$("$cli" analyze --rate 0.1 "$examples/two-peaks.tsv" | rounded)
for args in "--celsius in-celsius.tsv" "celsius-header.tsv" "--celsius celsius-header.tsv"; do
  # shellcheck disable=SC2086
  run analyze --rate 0.1 $args
  check "analyze $args: the kelvin curve's peaks" "0 $kelvin_peaks" "$status $(rounded <<<"$out")"
done
run fit --peaks 2 --celsius in-celsius.tsv@0.1
check "fit --celsius: the kelvin curve's fit" "0 $("$cli" fit --peaks 2 "$examples/two-peaks.tsv@0.1" | rounded)" "$status $(rounded <<<"$out")"
run analyze --celsius "$examples/two-peaks.tsv"
check "analyze --celsius of a kelvin header" "1 tscsim-cli analyze: '$examples/two-peaks.tsv': the header at line 2 names the temperature 'T_K' in kelvin, but the temperatures were given as °C" "$status $err"

# Fits the verdict doubts: each ends, with converged no and its reason.
cd "$work" || exit 1
for i in $(seq 0 11); do printf '%s\t5.6e-10\n' "$(awk -v i="$i" 'BEGIN { printf "%.5f", 358.827 + i * 2e-5 }')"; done >narrow.tsv
timeout 10 "$cli" fit --peaks 1 narrow.tsv@0.1 >/dev/null 2>&1
check "fit of a curve 2.2e-4 K wide ends" "0" "$?"
simulate() { "$cli" simulate --start 250 --end 500 --step 0.25 --no-header "$@" | cut -f1,2; }
two_traps=(--trap "E=0.8,nu=1e10,Nt=1e12" --trap "E=1.1,nu=1e11,Nt=1e12")
awk 'BEGIN { for (i = 0; i < 500; i++) printf "%g\t0\n", 250 + 0.5 * i }' >zeros.tsv
printf 'peak\tE_eV\tnu_per_s\tn0_per_cm2\n1\t0.8\t1e10\t1e12\n' >start.tsv
simulate "${two_traps[@]}" >two.tsv
simulate --trap E=0.8,nu=1e10,Nt=1e12 >one.tsv
for r in 0.1 0.5; do simulate --rate="$r" "${two_traps[@]}" >"r$r.tsv"; done
awk '$1 <= 390' r0.1.tsv >r0.1cut.tsv
# What the verdict begins with.
while IFS='|' read -r what args reason; do
  # shellcheck disable=SC2086
  run fit $args
  said="$(grep '^converged' <<<"$out" | cut -f2) $(grep '^reason' <<<"$out" | cut -f2)"
  check "fit: $what" "0 $reason" "$status ${said:0:${#reason}}"
done <<'EOF_VERDICT'
a curve of zeros|--peaks 1 --start-values start.tsv zeros.tsv@0.1|no the fit explains nothing of the curve: the measured currents
one peak to two|--peaks 1 two.tsv@0.1|no the fit leaves much of the curve unexplained (FOM 99.67 %, above 25 %)
two peaks to one|--peaks 2 one.tsv@0.1|no the deviations cannot be computed: the peaks 1 and 2 are not separable
a cut curve first|--peaks 2 r0.1cut.tsv@0.1 r0.5.tsv@0.5|yes
a cut curve second|--peaks 2 r0.5.tsv@0.5 r0.1cut.tsv@0.1|yes
EOF_VERDICT

# Bad usage: exit 2, one line.
while IFS='|' read -r command args message; do
  # shellcheck disable=SC2086
  run $command $args
  check "$command $args" "2 tscsim-cli $command: $message" "$status $err"
done <<'EOF_USAGE'
analyze||give at least one measured curve: FILE or FILE@RATE (K/s)
analyze|--background quadratic x.tsv|--background takes none, linear or exponential, not 'quadratic'
analyze|--min-height 2 x.tsv|--min-height takes a fraction of the largest peak between 0 and 1, not 2
analyze|--prominence 100% x.tsv|--prominence takes a fraction of the peak's height between 0 and 1, not 1
analyze|--prominence high x.tsv|--prominence takes a fraction of the peak's height, such as 0.25 or 25%, not 'high'
analyze|--initial-rise 0.1 x.tsv|--initial-rise takes LOW,HIGH, fractions of the peak's height such as 0.01,0.10, not '0.1'
analyze|--initial-rise 1%,5%,10% x.tsv|--initial-rise takes LOW,HIGH, fractions of the peak's height such as 0.01,0.10, not '1%,5%,10%'
analyze|--initial-rise low,0.1 x.tsv|--initial-rise takes a fraction of the peak's height, such as 0.01 or 1%, not 'low'
analyze|--initial-rise 0.01, x.tsv|--initial-rise takes a fraction of the peak's height, such as 0.01 or 1%, not ''
analyze|--initial-rise 0.1,0.05 x.tsv|--initial-rise takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '0.1,0.05'
analyze|--initial-rise 1%,10 x.tsv|--initial-rise takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '1%,10'
analyze|--initial-rise 5%,5% x.tsv|--initial-rise takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '5%,5%'
analyze|--initial-rise 0,10% x.tsv|--initial-rise takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '0,10%'
analyze|--initial-rise 1%,150% x.tsv|--initial-rise takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '1%,150%'
analyze|--initial-rise nan,0.1 x.tsv|--initial-rise takes a fraction of the peak's height, such as 0.01 or 1%, not 'nan'
analyze|x.tsv@0|the heating rate after '@' in 'x.tsv@0' must be above 0 K/s
analyze|--columns 1 x.tsv|--columns takes two columns, temperature then current, such as 1,2 or T,I
analyze|- -|standard input (-) can be read once
fit|x.tsv@0.1|give the number of peaks: --peaks N
fit|--peaks 2 x.tsv|the heating rate of 'x.tsv' is missing: give FILE@RATE (K/s) or --rate
fit|--peaks 0 x.tsv@1|--peaks takes a whole number from 1 to 20, not 0
fit|--peaks 2 --fix 3:E=1 x.tsv@1|--fix 3:E=1: the peak is a number from 1 to 2
fit|--peaks 2 --fix b=2 x.tsv@1|--fix b=2: the key is E, nu, n0
fit|--peaks 2 --fix E x.tsv@1|--fix takes [PEAK:]KEY=VALUE, such as 2:b=2 or E=0.8, not 'E'
fit|--peaks 2 --smooth 0 x.tsv@1|--smooth must be above 0 K, not 0
fit|--peaks 2 --prominence 0 x.tsv@1|--prominence takes a fraction of the peak's height between 0 and 1, not 0
fit|--peaks 1 --kinetics third x.tsv@1|--kinetics takes first, second, general, mixed or otor, not 'third'
fit|--peaks 3-1 x.tsv@1|--peaks takes MIN-MAX with 1 <= MIN <= MAX <= 20, not 3-1
fit|--peaks 1-x x.tsv@1|--peaks takes N, MIN-MAX or auto, not '1-x'
fit|--peaks 2 --starts 0 x.tsv@1|--starts takes a whole number from 1 to 1000, not 0
fit|--peaks auto --fix E=1 x.tsv@1|--fix E=1: a value is held only in a fit of one number of peaks
fit|--peaks 1-3 --start-values s.tsv x.tsv@1|--start-values gives the number of peaks: --peaks N, not a range
fit|--peaks 2 --weights counts x.tsv@1|--weights takes none, poisson, poisson-ml, relative or column=NAME, not 'counts'
fit|--peaks 2 --weights column= x.tsv@1|--weights column=NAME: give the sigma column's name or number
fit|--peaks 2 --weights column=3 --sort x.tsv@1|--weights column=NAME reads each file's lines in their order: not with --sort
analyze|--signal charge x.tsv|--signal takes current or counts, not 'charge'
fit|--peaks 1 --signal count x.tsv@1|--signal takes current or counts, not 'count'
EOF_USAGE

# --weights: none is the default bit for bit; the summary names the choice
# and the points the reduced chi-square is over (relative: those above the
# floor). Counts with sigma = sqrt(max(y, 1)) in a column of their own fit
# as poisson does, whether the column is named or numbered.
cd "$examples" || exit 1
run fit --peaks 2 --weights none two-peaks.tsv@0.1
check "fit --weights none is the default" "$("$cli" fit --peaks 2 two-peaks.tsv@0.1)" "$out"
run fit --peaks 2 --weights relative two-peaks.tsv@0.1
check "fit --weights relative: the summary" "points${tab}152 free_parameters${tab}6 weights${tab}relative" \
  "$(grep -E '^(points|free_parameters|weights)' <<<"$out" | tr '\n' ' ' | sed 's/ $//')"
awk -F'\t' -v OFS='\t' 'NR == 2 { print "T_K", "counts", "sigma"; next }
  NR > 2 { c = int($2 * 1e13 + 0.5); printf "%s\t%d\t%.17g\n", $1, c, sqrt(c > 1 ? c : 1) }' two-peaks.tsv >"$work/counts.tsv"
run fit --peaks 2 --signal counts --weights poisson "$work/counts.tsv@0.1"
poisson=$out
for column in sigma 3; do
  run fit --peaks 2 --signal counts --weights "column=$column" "$work/counts.tsv@0.1"
  check "fit --weights column=$column is poisson's sigma" \
    "${poisson/weights${tab}poisson/weights${tab}column=$column}" "$out"
done
# Poisson likelihood on the same counts runs, names itself and settles.
run fit --peaks 2 --signal counts --weights poisson-ml "$work/counts.tsv@0.1"
check "fit --weights poisson-ml" "0 weights${tab}poisson-ml converged${tab}yes" \
  "$status $(grep -E '^(weights|converged)' <<<"$out" | tr '\n' ' ' | sed 's/ $//')"
# A sigma column's faults name the file and the line; status 1.
sed '7s/\t[^\t]*$/\t0/' "$work/counts.tsv" >"$work/zero.tsv"
sed '9s/\t[^\t]*$/\tnan/' "$work/counts.tsv" >"$work/nan.tsv"
while IFS='|' read -r file column message; do
  run fit --peaks 2 --weights "column=$column" "$work/$file@0.1"
  check "fit --weights column=$column on $file" "1 tscsim-cli fit: '$work/$file': $message" "$status $err"
done <<'EOF_SIGMA'
counts.tsv|dev|no column named 'dev' in the header at line 1: 'T_K	counts	sigma'
counts.tsv|4|line 2: '250	12	3.4641016151377544' has no column 4
zero.tsv|sigma|line 7: the sigma '0' must be a finite number above 0
nan.tsv|3|line 9: the sigma 'nan' must be a finite number above 0
EOF_SIGMA

# --signal counts, a file of counts per channel (1 K wide): the columns say
# counts, n0 is left out, the rest is what the same file gives as currents.
# The peaks' areas in counts add up to the counts of the channels (less half
# the first and last, the trapezoid's ends), the photons the file holds.
cd "$work" || exit 1
photons=$(awk -F'\t' 'NR > 1 { sum += $2 } END { printf "%.17g", sum }' counts.tsv)
while IFS='|' read -r command args lines expected; do
  # shellcheck disable=SC2086
  run $command --signal counts $args counts.tsv@0.1
  check "$command --signal counts $args: $lines" "0 $expected" "$status $(sed -n "$lines" <<<"$out" | tr '\t\n' '  ' | sed 's/ $//')"
done <<'EOF_COUNTS'
analyze||1p|file peak kind Tm_K Im_counts T1_K T2_K fwhm_K symmetry E_initial_rise_eV E_initial_rise_sd_eV E_peak_shape_eV E_peak_shape_sd_eV order_estimate area_counts composite
analyze|--verbose|1p|file peak kind Tm_K Im_counts T1_K T2_K fwhm_K symmetry E_initial_rise_eV E_initial_rise_sd_eV E_peak_shape_eV E_peak_shape_sd_eV order_estimate area_counts composite E_tau_eV E_delta_eV
fit|--peaks 2|1p|peak E_eV E_sd nu_per_s log10_nu_sd Tm_K Im_counts area_counts at_bound
fit|--peaks 1 --kinetics general|1p|peak E_eV E_sd nu_per_s log10_nu_sd b b_sd Tm_K Im_counts area_counts at_bound
fit|--peaks 2 --background exponential|/^background_/s/\t.*//p|background_A_1_counts background_A_sd_1_counts background_B_1_counts background_B_sd_1_counts background_C_1_K background_C_sd_1_K background_at_bound_1
fit|--peaks 2 --background linear|/^background_/s/\t.*//p|background_intercept_1_counts background_intercept_sd_1_counts background_slope_1_counts_per_K background_slope_sd_1_counts_per_K
fit|--peaks 2 --background linear --curve curve.tsv|/^converged/p|converged yes
EOF_COUNTS
check "fit --signal counts --curve: its columns" \
  "temperature_K measured_counts fitted_counts peak1_counts peak2_counts background_counts" \
  "$(head -n 1 curve.tsv | tr '\t' ' ')"
for command in "analyze" "fit --peaks 2"; do
  # shellcheck disable=SC2086
  run $command --signal current counts.tsv@0.1
  # shellcheck disable=SC2086
  check "$command --signal current is the default" "$("$cli" $command counts.tsv@0.1)" "$out"
done
run analyze --verbose counts.tsv@0.1
as_current=$(cut -f1-14,16-18 <<<"$out" | sed 1d)
run analyze --verbose --signal counts counts.tsv@0.1
check "analyze --signal counts: the other columns as for currents" "$as_current" "$(cut -f1-14,16-18 <<<"$out" | sed 1d)"
check "analyze --signal counts: the areas add up to the counts" "yes" \
  "$(awk -F'\t' -v all="$photons" 'NR > 1 && $3 == "maximum" { sum += $15 } END { d = sum / all - 1; print (d < 0 ? -d : d) < 1e-3 ? "yes" : sum " of " all }' <<<"$out")"
run fit --peaks 2 --signal counts counts.tsv@0.1
check "fit --signal counts: the areas add up to the counts" "yes" \
  "$(awk -F'\t' -v all="$photons" '/^$/ { exit } NR > 1 { sum += $8 } END { d = sum / all - 1; print (d < 0 ? -d : d) < 1e-3 ? "yes" : sum " of " all }' <<<"$out")"
# Its figure: a plain count axis, with no unit and no SI prefix.
if [ "${TSCSIM_DRAWS:-yes}" = yes ]; then  # a build without the window draws nothing
  run fit --peaks 2 --signal counts counts.tsv@0.1 --plot counts.svg
  check "fit --signal counts --plot: Counts, ticks such as 20000, no A" "0 yes yes 0" \
    "$status $(grep -qF '>Counts</text>' counts.svg && echo yes) $(grep -qE '>20000</text>' counts.svg && echo yes) $(grep -c 'A</text>' counts.svg)"
fi

finish_checks "all analyze and fit checks passed"

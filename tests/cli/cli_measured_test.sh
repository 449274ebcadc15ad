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
check "fit capped at one iteration: not converged, status 0" "0 converged${tab}no" "$status $(tail -n 1 <<<"$out")"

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
run analyze --prominence 0.5 "$work/valley.tsv"
check "analyze --prominence 0.5 is 50%" "$("$cli" analyze --prominence 50% "$work/valley.tsv")" "$out"

# The files fit writes.
run fit --peaks 2 two-peaks.tsv@0.1 --curve "$work/curve.tsv"
check "fit --curve: header and rows" "temperature_K${tab}measured_A${tab}fitted_A${tab}peak1_A${tab}peak2_A 202" \
  "$(head -n 1 "$work/curve.tsv") $(wc -l <"$work/curve.tsv")"
if [ "${TSCSIM_DRAWS:-yes}" = yes ]; then  # a build without the window draws nothing
  run fit --peaks 2 two-peaks.tsv@0.1 --plot "$work/fit.png"
  check "fit --plot: a PNG" "PNG" "$(head -c 4 "$work/fit.png" | tail -c 3)"
fi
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
celsius.tsv|'celsius.tsv': all temperatures are below 0 K: temperatures must be in kelvin
backwards.tsv|'backwards.tsv': temperatures must increase: 305 at line 11 after 309 at line 10
missing.tsv|cannot read 'missing.tsv': No such file or directory
fifo.tsv|cannot read 'fifo.tsv': not a regular file
folder.tsv|cannot read 'folder.tsv': Is a directory
EOF_FILES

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
EOF_USAGE

finish_checks "all analyze and fit checks passed"

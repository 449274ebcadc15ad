#!/usr/bin/env bash
# The command-line contract of tscsim-cli: streams, texts, order and exit codes.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
failures=0
tab=$'\t'

check() {  # name, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

run() {  # runs the tool; sets out, err, status
  local o e
  o=$(mktemp) e=$(mktemp)
  "$cli" "$@" >"$o" 2>"$e"
  status=$?
  out=$(cat "$o") err=$(cat "$e")
  rm -f "$o" "$e"
}

# Default inputs: the header, then 201 rows of T, current and peak.
run
default_out=$out
check "default exit" 0 "$status"
check "default header" "temperature${tab}current${tab}peak" "$(sed -n 1p <<<"$out")"
check "default rows" 202 "$(wc -l <<<"$out")"
check "default first row" "200${tab}1.09217606917061E-18${tab}1.09217606917061E-18" "$(sed -n 2p <<<"$out")"
check "default last row" "400${tab}9.99913414806675E-9${tab}9.99913414806675E-9" "$(tail -n 1 <<<"$out")"
check "default stderr" "" "$err"

run --no-header --precise
check "precise rows" "200${tab}1.0921760691706127e-18${tab}1.0921760691706127e-18" "$(sed -n 1p <<<"$out")"
check "precise row count" 201 "$(wc -l <<<"$out")"

run --no-header --decimal , --energy 0,8
check "comma separator" "200${tab}1,09217606917061E-18${tab}1,09217606917061E-18" "$(sed -n 1p <<<"$out")"

run --decimal , --end 200
check "default energy text under a comma" 1 "$status"
check "default energy text message" "'0.8' は浮動小数点数ではありません." "$err"

# Failures: the message as the error box shows it, exit 1, rows kept.
run --energy abc --frequency def
check "conversion exit" 1 "$status"
check "conversion message names the first bad text" "'abc' は浮動小数点数ではありません." "$err"
check "conversion keeps the header" "temperature${tab}current${tab}peak" "$out"

run --rate 0
check "zero rate" "0 による浮動小数点数除算." "$err"
check "zero rate exit" 1 "$status"

run --density 1e400
check "field overflow" "浮動小数点数のオーバーフロー." "$err"

run --end 100
check "no rows exit" 0 "$status"
check "no rows output" "temperature${tab}current${tab}peak" "$out"

# Reports and rows interleave in the true order when both streams are merged.
merged=$("$cli" --start -3 --no-header 2>&1)
status=$?
r="exp: OVERFLOW error"
expected="$r
$r
-3${tab}0${tab}0
$r
$r
$r
$r
-2${tab}0${tab}0
$r
$r
$r
$r
$r
0 による浮動小数点数除算."
check "reports, rows and fault in order" "$expected" "$merged"
check "fault after rows exit" 1 "$status"

# Usage errors: exit 2 with the usage on stderr.
for args in "--bogus" "--start" "--decimal ab" "--decimal" "--decimal é" "--plot" "--plot curve.txt" \
  "--plot curve.png.bak" "--plot png"; do
  # shellcheck disable=SC2086
  run $args
  check "usage exit for $args" 2 "$status"
  check "usage text for $args" "usage: tscsim-cli [options]" "$(grep -m1 '^usage:' <<<"$err")"
  check "no output for $args" "" "$out"
done

run --help
check "help exit" 0 "$status"
check "help on stdout" "usage: tscsim-cli [options]" "$(sed -n 1p <<<"$out")"

# A value may start with a minus sign.
run --no-header --start -0.5
check "negative start value" "0 による浮動小数点数除算." "$err"
check "negative start value, no rows" "" "$out"

# Plots: after the rows, the chart of the run as the window draws it.
plots=$(mktemp -d)
trap 'rm -rf "$plots"' EXIT

png_size() {  # width x height from the PNG header
  od -An -tu1 -j16 -N8 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}
blue_pixels() {  # file: pure blue pixels well inside the plotting area, clear of title and legend
  convert "$1" -crop 270x200+60+35 +repage -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' \
    -format '%[fx:int(mean*w*h+0.5)]' info: 2>&1
}

run --plot "$plots/curve.png"
check "png exit" 0 "$status"
check "png keeps the rows" "$default_out" "$out"
check "png stderr" "" "$err"
check "png size" "409x274" "$(png_size "$plots/curve.png")"
blue=$(blue_pixels "$plots/curve.png")
[ "$blue" -gt 50 ] 2>/dev/null || check "png shows the rising curve" "more than 50 blue pixels" "$blue"

run --end 200 --plot "$plots/single.PNG"
check "a single point: extension in any case" 0 "$status"
check "a single point draws no line" 0 "$(blue_pixels "$plots/single.PNG")"

run --plot "$plots/curve.Svg"
check "svg exit" 0 "$status"
check "svg stderr" "" "$err"
check "svg is svg" "<?xml" "$(head -c 5 "$plots/curve.Svg")"
check "svg size" 'viewBox="0 0 409 274"' "$(grep -o -m1 'viewBox="[^"]*"' "$plots/curve.Svg")"
check "svg draws the line in blue" 1 "$(grep -A4 'stroke="#0000ff"' "$plots/curve.Svg" | grep -c -m1 '<polyline\|<path')"

run --start -3 --plot "$plots/fault.png"
check "plot after a fault: exit" 1 "$status"
check "plot after a fault: message" "0 による浮動小数点数除算." "$(tail -n 1 <<<"$err")"
check "plot after a fault: the rows so far" "$(png_size "$plots/fault.png") $(wc -l <<<"$out")" "409x274 3"
blue=$(blue_pixels "$plots/fault.png")
[ "$blue" -gt 50 ] 2>/dev/null || check "plot after a fault shows its line" "more than 50 blue pixels" "$blue"

run --plot "$plots/missing/curve.png"
check "unwritable plot: exit" 1 "$status"
check "unwritable plot: one line naming the file" "'$plots/missing/curve.png' にぐらふを書き込めません." "$err"
check "unwritable plot: the rows still printed" "$default_out" "$out"

# No display is needed, with a plot or without.
o=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$cli" --no-header --plot "$plots/headless.png" 2>&1)
check "plot without a display" "201 409x274" "$(wc -l <<<"$o") $(png_size "$plots/headless.png")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all command-line checks passed"

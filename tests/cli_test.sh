#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command-line contract of tscsim-cli: streams, texts, order and exit codes.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
fail_calls=${TSCSIM_FAIL_CALLS:?path of the fail_calls library}
tab=$'\t'

# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

run_command() {  # runs a command; sets out, err, status
  local o e
  o=$(mktemp) e=$(mktemp)
  "$@" >"$o" 2>"$e"
  status=$?
  out=$(cat "$o") err=$(cat "$e")
  rm -f "$o" "$e"
}
run() { run_command "$cli" "$@"; }
failing() {  # call:errno, folder, arguments: runs the tool with that call failing below the folder
  local call=$1 folder=$2
  shift 2
  run_command env TSCSIM_FAIL="$call" TSCSIM_FAIL_DIR="$folder" LD_PRELOAD="$fail_calls" "$cli" "$@"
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

# Usage errors: exit 2, one line naming the problem and where help is, nothing on stdout.
try_help="Try 'tscsim-cli --help'."
while IFS='|' read -r args reason; do
  # shellcheck disable=SC2086
  run $args
  check "usage exit for $args" 2 "$status"
  check "usage message for $args" "tscsim-cli: $reason
$try_help" "$err"
  check "no output for $args" "" "$out"
done <<'EOF_USAGE'
--bogus|unknown option '--bogus'
--bogus=1|unknown option '--bogus'
-x|unknown option '-x'
-hx|unknown option '-x'
--start|option '--start' needs a value
--end 300 --start|option '--start' needs a value
--help=yes|option '--help' takes no value
--precise=1|option '--precise' takes no value
--p|option '--p' is ambiguous: --precise, --plot
--en 400|option '--en' is ambiguous: --end, --energy
--start 1 --start 2|option '--start' given twice
--start=1 --sta 2|option '--start' given twice
--precise --precise|option '--precise' given twice
-h --help|option '--help' given twice
--no-header --units|--no-header and --units exclude each other
--start 1 stray|unexpected argument 'stray'
-- --start 1|unexpected argument '--start'
-|unexpected argument '-'
--summary=|--summary takes a file name, or - for standard output
--decimal ab|--decimal takes exactly one single-byte character
--decimal|option '--decimal' needs a value
--plot|option '--plot' needs a value
--plot curve.txt|--plot takes a file name ending in .png or .svg
--plot curve.png.bak|--plot takes a file name ending in .png or .svg
--plot png|--plot takes a file name ending in .png or .svg
EOF_USAGE

# Each way of writing an option means the same; values may start with "-".
precise_rows=$("$cli" --precise --no-header)
while IFS='|' read -r args; do
  # shellcheck disable=SC2086
  run $args
  check "same run for: $args" "0${tab}${precise_rows}" "${status}${tab}${out}"
done <<'EOF_FORMS'
--precise --no-header
--precise --no-header --
--no-header --precise --end 400
--no-header --precise --end=400
--no-h --prec --end=400
--precise --no-header --start=200.0 --energy=0.8 --rate 2
EOF_FORMS
run --no-header --decimal , --energy 0,8 --start -0,5 --end 0
check "negative value after a comma separator" "1${tab}0 による浮動小数点数除算." "${status}${tab}${err}"
run --no-header --precise --energy=-0.1 --end=200
check "negative value after =" "0${tab}$("$cli" --no-header --precise --energy -0.1 --end 200)" "${status}${tab}${out}"

run --units --end 201 --precise
check "header with units" "temperature_K${tab}current_A${tab}running_max_A" "$(head -n 1 <<<"$out")"
check "rows under the header with units" "$(tail -n 2 <<<"$out")" "$("$cli" --end 201 --precise --no-header)"

for args in --help -h "--help --end 600"; do
  # shellcheck disable=SC2086
  run $args
  check "help exit for $args" 0 "$status"
  check "help on stdout for $args" "Usage: tscsim-cli [OPTION]..." "$(head -n 1 <<<"$out")"
done
check "help fits 80 columns" "" "$(awk 'length($0) > 80' <<<"$out")"
for unit in '[K]' '[eV]' '[Hz]' '[K/min]' '[cm-2]' '(no unit)' '[mm]' 'temperature_K'; do
  grep -qF -- "$unit" <<<"$out" || check "help names $unit" "found" "missing"
done
check "help shows two examples" 2 "$(grep -c '^  tscsim-cli ' <<<"$out")"
run --version
version=$(sed -n 's/^project(tscsim VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
check "version" "0${tab}tscsim-cli ${version}${tab}" "${status}${tab}${out}${tab}${err}"

# simulate: the textbook kinetics. Bad usage is exit 2 with exactly one line
# naming the option, or the trap and its key.
ok_trap="E=0.8,nu=1e8,Nt=1e13"
while IFS='|' read -r args reason; do
  # shellcheck disable=SC2086
  run simulate $args
  check "simulate $args" "2${tab}${tab}tscsim-cli simulate: $reason" "${status}${tab}${out}${tab}${err}"
done <<EOF_SIMULATE
|give at least one --trap, such as --trap E=0.8,nu=1e8,Nt=1e13
--trap E=0.8,nu=1e8|trap 1: Nt is required
--trap $ok_trap --trap E=abc,nu=1,Nt=1|trap 2: E is not a number: 'abc'
--trap E=0.8,nu=1e8,Nt=1e13,Z=1|trap 1: unknown key Z (the keys are E, nu, Nt, kinetics, b, alpha, R, N)
--trap E=0.8,nu=1e8,Nt=1e13,E=1|trap 1: E given twice
--trap E=0.8,nu=1e8,Nt=1e13,|trap 1: an empty item
--trap E=0.8,,nu=1e8,Nt=1e13|trap 1: an empty item
--trap E=0.8,nu,Nt=1e13|trap 1: 'nu' is not key=value
--trap E=0,nu=1e8,Nt=1e13|trap 1: E must be above 0 eV, not 0
--trap E=0.8,nu=-1,Nt=1e13|trap 1: nu must be above 0 /s, not -1
--trap E=0.8,nu=1e8,Nt=1e13x|trap 1: Nt is not a number: '1e13x'
--trap E=0.8,nu=1e8,Nt=1e13,N=1e12,kinetics=second|trap 1: N must be at least Nt, not 1e12
--trap E=0.8,nu=1e8,Nt=1e13,N=2e13|trap 1: kinetics first does not use N
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=general|trap 1: b is required
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=general,b=0|trap 1: b must be above 0, not 0
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=mixed,alpha=1|trap 1: alpha must be between 0 and 1 (both excluded), not 1
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=otor,R=-1|trap 1: R must be 0 or more, not -1
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=second,b=2|trap 1: kinetics second does not use b
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=third|trap 1: kinetics must be first, second, general, mixed or otor, not third
--trap E=1e999,nu=1e8,Nt=1e13|trap 1: E is not a number: '1e999'
--trap E=nan,nu=1e8,Nt=1e13|trap 1: E is not a number: 'nan'
--start 0 --trap $ok_trap|--start must be above 0 K, not 0
--end 100 --trap $ok_trap|--end must be at least the start, 200 K, not 100
--step 0 --trap $ok_trap|--step must be above 0 K, not 0
--step 1e-20 --trap $ok_trap|--step 1e-20 gives more than 10^15 rows
--rate 1,5 --trap $ok_trap|--rate is not a number: '1,5'
--plot-size 100x100 --trap $ok_trap|--plot-size takes WIDTHxHEIGHT in pixels, from 200x150 to 8000x8000, not '100x100'
--rate 1 --rate 2 --trap $ok_trap|option '--rate' given twice
--bogus --trap $ok_trap|unknown option '--bogus'
EOF_SIMULATE

run simulate --trap "$ok_trap"
check "simulate rows: 200 to 500 K by 0.1 K" "0 3002 temperature_K${tab}current_A 500${tab}" \
  "$status $(wc -l <<<"$out") $(head -n 1 <<<"$out") $(tail -n 1 <<<"$out" | cut -f1)${tab}"
run simulate --no-header --start 300 --end 301 --step 0.5 --trap "$ok_trap" --trap "$ok_trap,kinetics=second"
check "simulate: shortest numbers, a column per trap" \
  "300 300.5 301|4 3" "$(cut -f1 <<<"$out" | xargs)|$(awk -F'\t' '{ print NF }' <<<"$out" | sort -u | xargs) $(wc -l <<<"$out")"
check "simulate: the total is the sum" "" "$(awk -F'\t' '{ if ($2 != $3 + $4) print }' <<<"$out")"
first=$( (trap '' PIPE; timeout 60 "$cli" simulate --step 1e-7 --trap "$ok_trap" 2>&1) | head -n 2 | tail -n 1)
check "simulate streams its rows: a run of 3e9 rows into head" "200${tab}1.1107022510610257e-18" "$first"

# The decimal separator is ASCII punctuation other than the signs; a
# character that could read as part of a number or split a row is refused.
for sep in . , "'" / ';' : _ '#' '*'; do
  run --no-header --decimal "$sep" --energy "0${sep}8"
  check "decimal separator $sep" "200${tab}1${sep}09217606917061E-18${tab}1${sep}09217606917061E-18" "$(head -n 1 <<<"$out")"
done
while IFS='|' read -r spelled refusal; do
  printf -v sep '%b' "$spelled"
  run --decimal "$sep" --energy "0${sep}8"
  case $refusal in
    character) reason="--decimal takes a punctuation character other than + and -, such as . or ," ;;
    length) reason="--decimal takes exactly one single-byte character" ;;
  esac
  check "decimal separator '$spelled': exit" 2 "$status"
  check "decimal separator '$spelled': reason" "tscsim-cli: $reason
$try_help" "$err"
  check "decimal separator '$spelled': no output" "" "$out"
done <<'EOF'
\t|character
\n|character
 |character
\x01|character
\x7f|character
0|character
8|character
e|character
E|character
a|character
+|character
-|character
\xc3\xa9|length
ab|length
|length
EOF

# A value may start with a minus sign.
run --no-header --start -0.5
check "negative start value" "0 による浮動小数点数除算." "$err"
check "negative start value, no rows" "" "$out"

# Plots: after the rows, the chart of the run as the window draws it.
plots=$(mktemp -d)
mounted=()
trap 'for m in "${mounted[@]}"; do umount "$m"; done; rm -rf "$plots"' EXIT

mount_small_disk() {  # folder: a 64 KiB file system on it; false where mounting is not allowed
  mkdir -p "$1" && mount -t tmpfs -o size=64k tmpfs "$1" 2>/dev/null && mounted+=("$1")
}
fill_disk() {  # folder: fills its file system up
  dd if=/dev/zero of="$1/filler" bs=1k 2>/dev/null
  return 0
}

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

# A plot that cannot be written: exit 1, one line naming the file and the
# system's reason, the rows still printed, and whatever had that name stays
# as it was, with nothing left beside it.
plot_fails() {  # name, folder, file, reason: the run was just made
  check "$1: exit" 1 "$status"
  check "$1: one line naming the file and the reason" "'$2/$3' にぐらふを書き込めません: $4." "$err"
  check "$1: the rows still printed" "$default_out" "$out"
}
old_plot="an old plot"

# Failing calls, injected below one folder.
while IFS='|' read -r call reason; do
  folder="$plots/inject-${call%%:*}"
  mkdir "$folder"
  printf '%s' "$old_plot" >"$folder/old.png"
  failing "$call" "$folder" --plot "$folder/old.png"
  plot_fails "failing $call" "$folder" old.png "$reason"
  check "failing $call: the old plot stays" "$old_plot" "$(head -c 64 "$folder/old.png" | tr -c "[:print:]" ?)"
  check "failing $call: nothing left beside it" "old.png" "$(ls -A "$folder")"
done <<'EOF'
write:28|ディスクの空き領域が足りません
fchmod:1|アクセスが拒否されました
fsync:5|入出力エラーが発生しました
close:5|入出力エラーが発生しました
rename:5|入出力エラーが発生しました
EOF

# A full disk, where mounting is allowed.
disk="$plots/disk"
if mount_small_disk "$disk"; then
  printf '%s' "$old_plot" >"$disk/old.png"
  fill_disk "$disk"
  run --plot "$disk/old.png"
  plot_fails "full disk" "$disk" old.png "ディスクの空き領域が足りません"
  check "full disk: the old plot stays" "$old_plot" "$(head -c 64 "$disk/old.png" | tr -c "[:print:]" ?)"
  check "full disk: nothing left beside it" "filler old.png" "$(ls -A "$disk" | xargs)"
else
  echo "SKIP: full-disk plot checks (mounting a small file system is not allowed here)"
fi

# Names that are no regular file: refused, and the node stays as it was.
nodes="$plots/nodes"
mkdir "$nodes"
while IFS='|' read -r name make reason; do
  eval "$make"
  before=$(stat -c '%F %t:%T' "$nodes/$name" 2>&1)
  run --plot "$nodes/$name"
  plot_fails "$name" "$nodes" "$name" "$reason"
  check "$name stays" "$before" "$(stat -c '%F %t:%T' "$nodes/$name" 2>&1)"
done <<'EOF'
missing/curve.png|:|ファイルまたはフォルダーが見つかりません
folder.png|mkdir "$nodes/folder.png"|フォルダーです
fifo.png|mkfifo "$nodes/fifo.png"|通常のファイルではありません
char.png|mknod "$nodes/char.png" c 1 3|通常のファイルではありません
block.png|mknod "$nodes/block.png" b 7 0|通常のファイルではありません
EOF
check "refused nodes: nothing left beside them" "block.png char.png fifo.png folder.png" "$(ls -A "$nodes" | xargs)"

# A summary that cannot be written fails the same way, with its own line;
# the rows are printed and whatever had that name stays.
summaries="$plots/summaries"
mkdir "$summaries"
mkfifo "$summaries/fifo.tsv"
printf 'old' >"$summaries/old.tsv"
while IFS='|' read -r how file reason; do
  case $how in
    plain) run --summary "$summaries/$file" ;;
    full) mount_small_disk "$summaries/disk" || { echo "SKIP: a summary onto a full disk"; continue; }
          fill_disk "$summaries/disk"
          run --summary "$summaries/$file" ;;
    *) failing "$how" "$summaries" --summary "$summaries/$file" ;;
  esac
  check "summary to $file ($how): exit and line" "1 '$summaries/$file' に要約を書き込めません: $reason." "$status $err"
  check "summary to $file ($how): the rows" "$default_out" "$out"
done <<'EOF'
plain|missing/summary.tsv|ファイルまたはフォルダーが見つかりません
plain|fifo.tsv|通常のファイルではありません
rename:5|old.tsv|入出力エラーが発生しました
write:28|old.tsv|ディスクの空き領域が足りません
full|disk/summary.tsv|ディスクの空き領域が足りません
EOF
run simulate --trap E=0.8,nu=1e8,Nt=1e13 --summary "$summaries/missing/s.tsv"
check "simulate: a summary that cannot be written" "1 '$summaries/missing/s.tsv' に要約を書き込めません: ファイルまたはフォルダーが見つかりません. 3002" \
  "$status $err $(wc -l <<<"$out")"
check "failed summaries leave what was there" "fifo.tsv old.tsv old" \
  "$(ls -A "$summaries" | grep -v '^disk$' | xargs) $(cat "$summaries/old.tsv")"
check "nothing left on the full disk" "filler" "$(ls -A "$summaries/disk" 2>/dev/null || echo filler)"

# simulate's figure: the report figure, its size, the legend naming each trap.
two_traps=(--trap E=0.8,nu=1e8,Nt=1e13 --trap E=1.2,nu=1e11,Nt=5e12,kinetics=general,b=1.5)
run simulate "${two_traps[@]}" --plot "$plots/simulate.png"
check "simulate figure: default size, rows unchanged" "0 800x500 $("$cli" simulate "${two_traps[@]}" | wc -l)" \
  "$status $(png_size "$plots/simulate.png") $(wc -l <<<"$out")"
run simulate "${two_traps[@]}" --plot "$plots/simulate.svg" --plot-size 640x480 --summary -
svg=$(cat "$plots/simulate.svg")
# (The SVG writes a legend line in runs where the face changes, at the ν.)
for text in "Temperature (K)" "Current (A)" "total" "trap 1: E 0.8 eV" "first order" \
  "trap 2: E 1.2 eV" "general order b=1.5" 'width="640' 'nA'; do
  grep -qF -- "$text" <<<"$svg" || check "simulate figure shows $text" "found" "missing"
done
run simulate "${two_traps[@]}" --plot "$plots/missing/simulate.png"
check "simulate figure that cannot be written" "1 '$plots/missing/simulate.png' にぐらふを書き込めません: ファイルまたはフォルダーが見つかりません." \
  "$status $err"

# A name that is not UTF-8 is written exactly as given.
raw_name=$'curve\xff\xfe.png'
mkdir "$plots/raw"
run --plot "$plots/raw/$raw_name"
check "a name that is not UTF-8: exit" 0 "$status"
check "a name that is not UTF-8: the very bytes" "$(printf '%q' "$raw_name")" "$(cd "$plots/raw" && printf '%q' *)"
check "a name that is not UTF-8: the plot" "409x274" "$(png_size "$plots/raw/$raw_name")"

# A run longer than the plot keeps exactly: every row printed, the plot drawn.
o=$("$cli" --no-header --end 100200 --plot "$plots/long.png" | wc -l)
check "a long run's plot" "100001 409x274" "$o $(png_size "$plots/long.png")"

# No display is needed, with a plot or without.
o=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$cli" --no-header --plot "$plots/headless.png" 2>&1)
check "plot without a display" "201 409x274" "$(wc -l <<<"$o") $(png_size "$plots/headless.png")"

# stdout that takes no more: the first failed write ends the run with
# status 1 and one line as the system's tools word it, and nothing is
# plotted; a reader that has gone away ends it quietly (or, where SIGPIPE is
# not ignored, by the signal).
out_dir="$plots/stdout"
mkdir "$out_dir"
mount_small_disk "$out_dir/disk" && small_disk=yes || small_disk=no
stdout_to() {  # target, arguments: runs the tool with stdout to the target; sets status, err
  local target=$1 e="$out_dir/err" reader writer
  local tool=(timeout 60 "$cli")  # a run that does not end fails, rather than the suite hanging
  shift
  case $target in
    /dev/full) "${tool[@]}" "$@" >/dev/full 2>"$e" ;;
    closed) "${tool[@]}" "$@" >&- 2>"$e" ;;
    full-disk) "${tool[@]}" "$@" >"$out_dir/disk/rows" 2>"$e" ;;
    gone-reader*)
      # A pipe whose only reader is closed before the tool starts.
      mkfifo "$out_dir/pipe"
      exec {reader}<>"$out_dir/pipe" {writer}>"$out_dir/pipe" {reader}<&-
      if [ "$target" = gone-reader ]; then
        (trap '' PIPE; exec "${tool[@]}" "$@" >&"$writer" 2>"$e")
      else
        env --default-signal=PIPE "${tool[@]}" "$@" >&"$writer" 2>"$e"
      fi ;;
  esac
  status=$?
  err=$(cat "$e")
  if [ -n "${writer:-}" ]; then
    exec {writer}>&-
    rm "$out_dir/pipe"
  fi
}
full="tscsim-cli: write error: No space left on device"
while IFS='|' read -r target args expected_status expected_err; do
  if [ "$target" = full-disk ] && [ "$small_disk" = no ]; then
    echo "SKIP: stdout to a full disk (mounting a small file system is not allowed here)"
    continue
  fi
  # shellcheck disable=SC2086
  stdout_to "$target" $args
  check "stdout to $target, $args: exit" "$expected_status" "$status"
  check "stdout to $target, $args: stderr" "$expected_err" "$err"
done <<EOF
/dev/full||1|$full
/dev/full|--help|1|$full
/dev/full|--rate 0|1|$full
/dev/full|--start -3|1|$full
/dev/full|--plot $out_dir/never.png|1|$full
/dev/full|--summary $out_dir/never.tsv|1|$full
/dev/full|--summary -|1|$full
gone-reader|--summary -|1|
/dev/full|simulate --trap E=0.8,nu=1e8,Nt=1e13|1|$full
gone-reader|simulate --step 1e-7 --trap E=0.8,nu=1e8,Nt=1e13|1|
closed||1|tscsim-cli: write error: Bad file descriptor
full-disk|--end 100000 --precise|1|$full
gone-reader|--end 1e9|1|
gone-reader|--help|1|
gone-reader-default|--end 1e9|141|
EOF
check "no plot or summary after a failed write" "" "$(ls "$out_dir" | grep never)"

# The endless run of a pipeline that reads one line, with SIGPIPE ignored.
first=$( (trap '' PIPE; timeout 60 "$cli" --end 1e9 2>"$out_dir/err"; echo $? >"$out_dir/status") | head -n 1)
check "endless run into head -n 1: the line" "temperature${tab}current${tab}peak" "$first"
check "endless run into head -n 1: ends at once, quietly" "1 " "$(cat "$out_dir/status") $(cat "$out_dir/err")"

finish_checks "all command-line checks passed"

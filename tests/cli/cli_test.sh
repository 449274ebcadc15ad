#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The command-line contract of tscsim-cli: streams, texts, order and exit
# codes (its plots: cli_plot_test.sh).
set -uo pipefail
# shellcheck source=tests/cli/cli_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/cli_helpers.sh"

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
for command in simulate analyze fit; do
  check "help lists the command $command" 2 "$(grep -cE "^  (or:  tscsim-cli )?$command " <<<"$out")"
done
run --version
version=$(sed -n 's/^project(tscsim VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
check "version" "0${tab}tscsim-cli ${version}${tab}" "${status}${tab}${out}${tab}${err}"

# simulate: the textbook kinetics. Bad usage is exit 2 with exactly one line
# naming the option, or the trap and its key.
ok_trap="E=0.8,nu=1e8,Nt=1e13"
while IFS='|' read -r args reason; do
  # shellcheck disable=SC2086
  run simulate $args
  check "simulate $args" "2${tab}${tab}tscsim-cli simulate: $reason" "${status}${tab}${out}${tab}${err}"
done <<EOF_SIMULATE
|give at least one --trap, such as --trap E=0.8,nu=1e8,Nt=1e13, or --dipole
--trap E=0.8,nu=1e8|trap 1: Nt is required
--trap $ok_trap --trap E=abc,nu=1,Nt=1|trap 2: E is not a number: 'abc'
--trap E=0.8,nu=1e8,Nt=1e13,Z=1|trap 1: unknown key Z (the keys are E, nu, Nt, kinetics, b, alpha, R, N, dist, sigma, width)
--trap E=0.8,nu=1e8,Nt=1e13,dist=lorentz,sigma=0.1|trap 1: dist must be gauss or exp, not lorentz
--trap E=0.8,nu=1e8,Nt=1e13,dist=gauss|trap 1: sigma is required
--trap E=0.8,nu=1e8,Nt=1e13,dist=gauss,sigma=0|trap 1: sigma must be between 1e-6 and 10 eV, not 0
--trap E=0.8,nu=1e8,Nt=1e13,dist=exp,sigma=0.1|trap 1: dist exp does not use sigma
--trap E=0.8,nu=1e8,Nt=1e13,width=0.1|trap 1: width needs dist
--trap E=0.8,nu=1e8,Nt=1e13,kinetics=otor,R=1,dist=exp,width=0.1|trap 1: dist needs kinetics first or general
--trap E=0.8,nu=1e8,Nt=1e13,E=1|trap 1: E given twice
--trap E=0.8,nu=1e8,Nt=1e13,|trap 1: an empty item
--trap E=0.8,,nu=1e8,Nt=1e13|trap 1: an empty item
--trap E=0.8,nu,Nt=1e13|trap 1: 'nu' is not key=value
--trap E=0,nu=1e8,Nt=1e13|trap 1: E must be above 0 eV, not 0
--trap E=0.8,nu=-1,Nt=1e13|trap 1: nu must be above 0 /s, not -1
--trap E=1e308,nu=1e8,Nt=1e13|trap 1: E must be between 1e-6 and 100 eV, not 1e308
--trap E=1e-7,nu=1e8,Nt=1e13|trap 1: E must be between 1e-6 and 100 eV, not 1e-7
--trap E=0.8,nu=1e308,Nt=1e13|trap 1: nu must be at most 1e50 /s, not 1e308
--trap E=0.8,nu=1e8,Nt=1e41|trap 1: Nt must be between 1e-40 and 1e40 cm-2, not 1e41
--trap E=0.8,nu=1e8,Nt=1e-41|trap 1: Nt must be between 1e-40 and 1e40 cm-2, not 1e-41
--trap E=0.8,nu=1e8,Nt=1e13,N=2e40,kinetics=otor,R=1|trap 1: N must be at most 1e40 cm-2, not 2e40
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
--threads 0 --trap $ok_trap|--threads takes a whole number from 1 to 1024, not '0'
--threads 1.5 --trap $ok_trap|--threads takes a whole number from 1 to 1024, not '1.5'
--threads two --trap $ok_trap|--threads takes a whole number from 1 to 1024, not 'two'
--threads 1025 --trap $ok_trap|--threads takes a whole number from 1 to 1024, not '1025'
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
# Rows in blocks across threads: the same bytes for any number, at row
# counts of one block or less (1 to 4104 rows) with a spread depth's dearer
# rows and a dipole's, and of ten blocks less some rows (80001), which five
# threads share.
for range in "--end 200" "--end 302.3" "--end 302.4" "--end 507.6" "--step 0.0731"; do
  # shellcheck disable=SC2086
  one=$("$cli" simulate $range --trap "$ok_trap" --trap "E=1,nu=1e10,Nt=1e12,dist=gauss,sigma=0.05" \
    --dipole E=0.9,tau0=1e-12,P0=3e-9 --threads 1 | md5sum)
  for threads in 2 3 7; do
    # shellcheck disable=SC2086
    check "simulate $range: --threads $threads prints --threads 1's bytes" "$one" \
      "$("$cli" simulate $range --trap "$ok_trap" --trap "E=1,nu=1e10,Nt=1e12,dist=gauss,sigma=0.05" \
        --dipole E=0.9,tau0=1e-12,P0=3e-9 --threads "$threads" | md5sum)"
  done
done
big_one=$("$cli" simulate --end 1000 --step 0.01 --trap "$ok_trap" --dipole E=0.9,tau0=1e-12,P0=3e-9 --threads 1 | md5sum)
for threads in 2 3 7; do
  check "simulate of 80001 rows: --threads $threads prints --threads 1's bytes" "$big_one" \
    "$("$cli" simulate --end 1000 --step 0.01 --trap "$ok_trap" --dipole E=0.9,tau0=1e-12,P0=3e-9 --threads "$threads" | md5sum)"
done

# The decimal separator is ASCII punctuation other than the signs; a
# character that could read as part of a number or split a row is refused.
for sep in . ',' "'" / ';' : _ '#' '*'; do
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


# A build without the window draws nothing: --plot is bad usage there.
if [ "${TSCSIM_DRAWS:-yes}" = no ]; then
  run --plot "$scratch/curve.png"
  check "no plots in this build" "2 tscsim-cli: this build draws no plots (it has no window)" "$status $(head -n 1 <<<"$err")"
fi

# A summary that cannot be written fails the same way, with its own line;
# the rows are printed and whatever had that name stays.
summaries="$scratch/summaries"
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
  "$(find "$summaries" -mindepth 1 -maxdepth 1 ! -name disk -printf '%f\n' | sort | paste -sd ' ') $(cat "$summaries/old.tsv")"
check "nothing left on the full disk" "filler" "$(ls -A "$summaries/disk" 2>/dev/null || echo filler)"

# stdout that takes no more: the first failed write ends the run with
# status 1 and one line as the system's tools word it, and nothing is
# plotted; a reader that has gone away ends it quietly (or, where SIGPIPE is
# not ignored, by the signal).
out_dir="$scratch/stdout"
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
      exec {reader}<>"$out_dir/pipe"
      exec {writer}>"$out_dir/pipe"
      exec {reader}<&-
      if [ "$target" = gone-reader ]; then
        (trap '' PIPE; exec "${tool[@]}" "$@" 1>&"$writer" 2>"$e")
      else
        env --default-signal=PIPE "${tool[@]}" "$@" 1>&"$writer" 2>"$e"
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
check "no plot or summary after a failed write" "" "$(find "$out_dir" -mindepth 1 -maxdepth 1 -name '*never*' ! -name '.*' -printf '%f\n')"

# The endless run of a pipeline that reads one line, with SIGPIPE ignored.
first=$( (trap '' PIPE; timeout 60 "$cli" --end 1e9 2>"$out_dir/err"; echo $? >"$out_dir/status") | head -n 1)
check "endless run into head -n 1: the line" "temperature${tab}current${tab}peak" "$first"
check "endless run into head -n 1: ends at once, quietly" "1 " "$(cat "$out_dir/status") $(cat "$out_dir/err")"

finish_checks "all command-line checks passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The luminescence readers' files on the command line, over BIN/BINX files
# the tests' own writer makes (write_record_files): records' listing, a
# record as analyze's and fit's curve exactly as the same curve in a text
# file, --records, '#' in file names, and each fault in one line.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
writer=${TSCSIM_WRITE_RECORDS:?path of write_record_files}
xml_writer=${TSCSIM_WRITE_XML_RECORDS:?path of write_record_seeds}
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
"$writer" fixtures "$work" || exit 1
cd "$work" || exit 1

# four.binx: TL at positions 1 and 2, OSL, TL at position 3, 200 channels
# of 2 K from 15, 25 and 35 °C at 2 K/s.
run records four.binx
check "records: the table" "file${tab}index${tab}type${tab}position${tab}run${tab}set${tab}points${tab}T_first_K${tab}T_last_K${tab}rate_K_per_s${tab}sample
four.binx${tab}1${tab}TL${tab}1${tab}1${tab}0${tab}200${tab}290.15${tab}688.15${tab}2${tab}aliquot 1
four.binx${tab}2${tab}TL${tab}2${tab}1${tab}0${tab}200${tab}300.15${tab}698.15${tab}2${tab}aliquot 2
four.binx${tab}3${tab}OSL${tab}1${tab}2${tab}1${tab}100${tab}nan${tab}nan${tab}nan${tab}aliquot 1
four.binx${tab}4${tab}TL${tab}3${tab}1${tab}0${tab}200${tab}310.15${tab}708.15${tab}2${tab}aliquot 3 0" "$out $status"
run records no-rate.binx one-tl.binx
check "records: several files, a rate of 0 as none" "4 nan one-tl.binx 0" \
  "$(wc -l <<<"$out") $(sed -n 2p <<<"$out" | cut -f10) $(tail -n 1 <<<"$out" | cut -f1) $status"

# record2.tsv is four.binx's record 2 as text (°C, counts): the same points
# give the same output, bit for bit, but for the name.
without_names() { cut -f2- <<<"$1"; }
run analyze --signal counts record2.tsv@2
text_analysis=$out
run analyze four.binx#2
check "analyze FILE#2: as its text, with the record's rate" "0 $(without_names "$text_analysis")" "$status $(without_names "$out")"
check "analyze FILE#2: named FILE#2" "four.binx#2 four.binx#2" "$(sed -n '2,3p' <<<"$out" | cut -f1 | xargs)"
run fit --peaks 2 --signal counts record2.tsv@3
text_fit=$out
run fit --peaks 2 four.binx#2@3
check "fit FILE#2@RATE: as its text at that rate" "0 $text_fit" "$status $out"
run fit --peaks 2 --rate 3 four.binx#2
check "fit FILE#2 --rate: as @RATE" "$text_fit" "$out"

# --records TL: the TL records of each reader's file, the OSL one left out;
# fit takes them together, at their records' rate, and finds the levels the
# writer simulated (E 1 and 1.25 eV).
run analyze --records TL four.binx one-tl.binx
check "analyze --records TL" "0 four.binx#1 four.binx#2 four.binx#4 one-tl.binx#1" \
  "$status $(tail -n +2 <<<"$out" | cut -f1 | uniq | xargs)"
run analyze --records tl four.binx#2
check "FILE#N over --records" "four.binx#2" "$(tail -n +2 <<<"$out" | cut -f1 | uniq | xargs)"
run fit --peaks 2 --records TL four.binx
check "fit --records TL: one fit of the three" "0 converged${tab}yes" "$status $(grep '^converged' <<<"$out")"
check "fit --records TL: the energies" "1.000 1.250" "$(sed -n '2,3p' <<<"$out" | cut -f2 | xargs printf '%.3f ' | sed 's/ $//')"
run analyze one-tl.binx
check "a file of one TL record gives it" "0 one-tl.binx#1" "$status $(tail -n +2 <<<"$out" | cut -f1 | uniq)"

# '#N' names a record only at the end of the name of a reader's file.
cp record2.tsv 'a#1'
run fit --peaks 2 'a#1'
check "a text file named like a record, without a rate" "1 tscsim-cli fit: the heating rate of 'a#1' is missing: give FILE@RATE (K/s) or --rate" "$status $err"
cp record2.tsv 'b#1.tsv'
run analyze --signal counts 'a#1@2' 'b#1.tsv@2'
check "'#' in a text file's name" "0 $(without_names "$text_analysis")
$(tail -n +2 <<<"$text_analysis" | cut -f2-) a#1 b#1.tsv" "$status $(without_names "$out") $(tail -n +2 <<<"$out" | cut -f1 | uniq | xargs)"
mkfifo fifo
mkdir folder
: >empty
cp record2.tsv 'one-tl.binx#1'

# Each fault: status and one line.
while IFS='|' read -r expected_status arguments message; do
  [ -z "$expected_status" ] && continue
  read -ra words <<<"$arguments"
  run "${words[@]}"
  check "$arguments: status" "$expected_status" "$status"
  check "$arguments: one line" "1" "$(wc -l <<<"$err")"
  check "$arguments: message" "$message" "$err"
done <<'TABLE'
1|analyze four.binx#9|tscsim-cli analyze: 'four.binx' has no record 9: it holds records 1 to 4
1|analyze four.binx#0|tscsim-cli analyze: 'four.binx' has no record 0: it holds records 1 to 4
1|analyze four.binx#99999999999999999999|tscsim-cli analyze: 'four.binx' has no record 99999999999999999999: it holds records 1 to 4
1|analyze four.binx#-1|tscsim-cli analyze: 'four.binx' has no record -1: it holds records 1 to 4
1|analyze four.binx#+1|tscsim-cli analyze: 'four.binx' has no record +1: it holds records 1 to 4
1|analyze four.binx#3|tscsim-cli analyze: 'four.binx#3' (OSL) has no temperature axis: analyze and fit take TL records
1|analyze odd.binx#1|tscsim-cli analyze: 'odd.binx#1' (TL) has no points
1|analyze odd.binx#2|tscsim-cli analyze: 'odd.binx#2': its heating rate 9.999999350456404e-39 K/s is implausible (taken are 1e-06 to 10000 K/s): give odd.binx#2@RATE (K/s) or --rate
1|analyze four.binx|tscsim-cli analyze: 'four.binx' holds 3 TL records: choose one with FILE#N or take them all with --records TL
1|analyze --records IRSL four.binx|tscsim-cli analyze: 'four.binx' holds no IRSL record (tscsim-cli records lists what it holds)
1|fit --peaks 2 no-rate.binx#1|tscsim-cli fit: 'no-rate.binx#1' states no heating rate: give no-rate.binx#1@RATE (K/s) or --rate
1|fit --peaks 2 no-rate.binx|tscsim-cli fit: 'no-rate.binx#1' states no heating rate: give no-rate.binx#1@RATE (K/s) or --rate
1|fit --peaks 2 --weights column=3 four.binx#2|tscsim-cli fit: 'four.binx#2': --weights column=NAME reads a text file's column, and a record has no columns
2|fit --peaks 2 record2.tsv|tscsim-cli fit: the heating rate of 'record2.tsv' is missing: give FILE@RATE (K/s) or --rate
1|analyze four.binx#2 record2.tsv|tscsim-cli analyze: records hold counts and text files currents: give --signal counts or --signal current
1|analyze one-tl.binx#1|tscsim-cli analyze: both 'one-tl.binx' (a reader's file) and 'one-tl.binx#1' exist: which one is meant is not clear, rename one
1|analyze record2.tsv#2|tscsim-cli analyze: 'record2.tsv' is a text curve, not a reader's file: it has no record 2
1|analyze missing.binx#2|tscsim-cli analyze: cannot read 'missing.binx': No such file or directory
1|analyze fifo#1|tscsim-cli analyze: cannot read 'fifo': not a regular file
1|records record2.tsv|tscsim-cli records: 'record2.tsv' is a text curve, not a reader's file
1|records fifo|tscsim-cli records: cannot read 'fifo': not a regular file
1|records empty|tscsim-cli records: 'empty' is an empty file
1|analyze empty#1|tscsim-cli analyze: 'empty' is an empty file: it has no record 1
1|records folder|tscsim-cli records: cannot read 'folder': Is a directory
2|records|tscsim-cli records: give at least one file of a luminescence reader
2|analyze --records= four.binx|tscsim-cli analyze: --records takes a record type (TL, OSL, ...; tscsim-cli records lists them), not ''
TABLE

run records fifo folder
check "records of no file listed: no header" "1 " "$status $out"
run records fifo four.binx
check "records: the header with the first file listed" "1 file 5" "$status $(head -n 1 <<<"$out" | cut -f1) $(wc -l <<<"$out")"

# A file cut within record 3's header: the reader's message, the record and
# the byte, whatever reads it.
head -c 3000 four.binx >cut.binx
for command in "records cut.binx" "analyze cut.binx#1" "fit --peaks 1 cut.binx#1"; do
  read -ra words <<<"$command"
  run "${words[@]}"
  check "$command: one line, status 1" "1 1" "$status $(wc -l <<<"$err")"
  check "$command: names the file, the record and the byte" "yes" \
    "$(grep -q "'cut.binx': record 3, byte 3000: the file ends within the header" <<<"$err" && echo yes)"
done
run analyze - <four.binx
check "standard input holding a reader's file" "1 tscsim-cli analyze: standard input holds a luminescence reader's file: give the file by its name" "$status $err"

# The XML formats through the same door: the XML readers' own fixtures
# (their tests' writers), XLUM with its samples' names, XSYG alike.
"$xml_writer" "$work/xml" >/dev/null || exit 1
run records xml/xlum/typical.xlum xml/xsyg/typical.xsyg
check "records of XLUM and XSYG: types, points, samples" "0 TL:30:LUM-1 OSL:10:LUM-1 TL:30:LUM-1 TL:30:LUM-2 TL:30:FR-9 OSL:5:FR-9 TL:20:FR-9" \
  "$status $(sed 1d <<<"$out" | awk -F'\t' '{ printf "%s%s:%s:%s", (NR > 1 ? " " : ""), $3, $7, $11 }')"
run analyze --records TL xml/xlum/typical.xlum
check "analyze --records TL of XLUM: a row per TL record, in counts" "0 xml/xlum/typical.xlum#1 xml/xlum/typical.xlum#3 xml/xlum/typical.xlum#4 Im_counts" \
  "$status $(sed -n '2,4p' <<<"$out" | cut -f1 | tr '\n' ' ')$(head -n 1 <<<"$out" | cut -f5)"

# --sort on a record's counts: a channel counted in two parts at one
# temperature is one channel, summed as in a text file of counts, not
# averaged.
times=$(seq -s ' ' 1 31)
temperatures="302 304 304 $(seq -s ' ' 306 2 360)"
counts="47 20 32 58 66 75 86 100 116 137 164 200 246 307 390 500 640 800 941 1000 941 800 640 500 390 307 246 200 164 137 116"
cat >twice.xlum <<EOF_XLUM
<?xml version="1.0" encoding="utf-8"?>
<xlum formatVersion="1.0"><sample name="S"><sequence position="1"><record recordType="TL">
<curve component="thermocouple" tValues="$times" vLabel="temperature" vUnit="K" tUnit="s">$temperatures</curve>
<curve component="PMT" tValues="$times" vLabel="luminescence" vUnit="cts" tUnit="s">$counts</curve>
</record></sequence></sample></xlum>
EOF_XLUM
paste <(echo "302 304 304 $(seq -s ' ' 306 2 360)" | tr ' ' '\n') <(tr ' ' '\n' <<<"$counts") >twice.tsv
run analyze --sort --rate 2 twice.xlum
record_sorted=$out
run analyze --signal counts --sort --rate 2 twice.tsv
check "--sort of a record's counts: equal temperatures summed, as a text file's" \
  "0 $(cut -f2- <<<"$out")" "$status $(cut -f2- <<<"$record_sorted")"

finish_checks "the luminescence readers' files on the command line"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The plots of tscsim-cli: after the rows, the chart of the window model's
# run as the window draws it, and simulate's report figure; files that
# cannot be written, names that are no regular file.
set -uo pipefail
# shellcheck source=tests/cli/cli_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/cli_helpers.sh"
plots=$scratch

run
default_out=$out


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
  check "failing $call: the old plot stays" "$old_plot" "$(head -c 64 "$folder/old.png" | tr -c '[:print:]' '?')"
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
  check "full disk: the old plot stays" "$old_plot" "$(head -c 64 "$disk/old.png" | tr -c '[:print:]' '?')"
  check "full disk: nothing left beside it" "filler old.png" "$(find "$disk" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | paste -sd ' ')"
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
check "refused nodes: nothing left beside them" "block.png char.png fifo.png folder.png" "$(find "$nodes" -mindepth 1 -maxdepth 1 -printf '%f\n' | sort | paste -sd ' ')"


# simulate's figure: the report figure, its size, the legend naming each trap.
two_traps=(--trap "E=0.8,nu=1e8,Nt=1e13" --trap "E=1.2,nu=1e11,Nt=5e12,kinetics=general,b=1.5")
run simulate "${two_traps[@]}" --plot "$plots/simulate.png"
check "simulate figure: default size, rows unchanged" "0 800x500 $("$cli" simulate "${two_traps[@]}" | wc -l)" \
  "$status $(png_size "$plots/simulate.png") $(wc -l <<<"$out")"
run simulate "${two_traps[@]}" --plot "$plots/simulate.svg" --plot-size 640x480 --summary -
svg=$(cat "$plots/simulate.svg")
# (The SVG writes a legend line in runs where the face changes, at the ν.)
for text in "Temperature (K)" "Current (nA)" "total" "trap 1: E = 0.8 eV" "first order" \
  "trap 2: E = 1.2 eV" "general order, b = 1.5" 'width="640' "1×10⁸" "1×10¹¹" "s⁻¹, first order"; do
  grep -qF -- "$text" <<<"$svg" || check "simulate figure shows $text" "found" "missing"
done
run simulate "${two_traps[@]}" --plot "$plots/missing/simulate.png"
check "simulate figure that cannot be written" "1 '$plots/missing/simulate.png' にぐらふを書き込めません: ファイルまたはフォルダーが見つかりません." \
  "$status $err"

# simulate --model's figure: the TL and, with an [electrical] table, the
# current below it; against time with a heating program.
model=$(dirname "${BASH_SOURCE[0]}")/../../examples/two-traps.toml
cp "$model" "$plots/ramp.toml"
sed 's/^start = 300 .*/program = "300:1:400,hold:30,400:2:560"/; /^end = /d; /^rate = /d' "$model" >"$plots/program.toml"
sed '/^\[electrical\]/,/^area/d' "$model" >"$plots/light-only.toml"
run simulate --model "$model" --plot "$plots/model.png"
check "model figure: default size, rows unchanged" "0 800x500 $("$cli" simulate --model "$model" | wc -l)" \
  "$status $(png_size "$plots/model.png") $(wc -l <<<"$out")"
while IFS='|' read -r name shown absent; do
  run simulate --model "$plots/$name.toml" --plot "$plots/$name.svg" --plot-size 640x480
  check "model figure $name: status" 0 "$status"
  svg=$(cat "$plots/$name.svg")
  for text in $shown 'width="640'; do
    grep -qF -- "${text//_/ }" <<<"$svg" || check "model figure $name shows ${text//_/ }" "found" "missing"
  done
  grep -qF -- "$absent" <<<"$svg" && check "model figure $name leaves out $absent" "absent" "shown"
done <<'EOF'
ramp|TL_(cm⁻³_s⁻¹) Current_(nA) Temperature_(K)|Time (s)
program|TL_(cm⁻³_s⁻¹) Current_(nA) Time_(s)|Temperature (K)
light-only|TL_(cm⁻³_s⁻¹) Temperature_(K)|Current
EOF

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

# A plot is drawn only after every row was written.
"$cli" --plot "$plots/never.png" >/dev/full 2>/dev/null
check "stdout full: exit, and no plot" "1 no" "$? $([ -e "$plots/never.png" ] && echo yes || echo no)"

finish_checks "all plot checks passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window in a real X server (Xvfb): start it, press "けいさん" with a real
# mouse click, check the title, the icon and class a desktop sees, and that
# the chart shows the blue curve, then press "おわり" and check that the
# program ends with exit code 0. Every wait
# is bounded, so a hung window fails the test instead of hanging it.
#
#   tests/smoke/window_smoke.sh EXECUTABLE [PICTURE]
#
# PICTURE (default window-smoke.png in the current folder) receives the
# screenshot after the press. Exits 77 (skipped) when a tool is missing.
set -euo pipefail

exe="$(realpath -m "${1:?usage: window_smoke.sh EXECUTABLE [PICTURE]}")"
picture="$(realpath -m "${2:-window-smoke.png}")"

if [ "${TSCSIM_SMOKE_INSIDE:-}" != 1 ]; then
  [ -x "$exe" ] || { echo "smoke: $exe is missing" >&2; exit 1; }
  for tool in xvfb-run xauth xdotool xprop import convert timeout; do
    command -v "$tool" >/dev/null || { echo "smoke: $tool is missing (scripts/install-deps.sh); skipped"; exit 77; }
  done
  TSCSIM_SMOKE_INSIDE=1 exec timeout -k 5 150 \
    xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$exe" "$picture"
fi

# From here on inside the virtual server, without a window manager: the
# window has no frame, and its client area starts below the menu bar.
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'echo "smoke: FAILED: a command at line $LINENO failed" >&2' ERR
# shellcheck source=tests/smoke/program_end.sh
source "$(dirname "$0")/program_end.sh"
fail() { echo "smoke: FAILED: $*" >&2; exit 1; }

# Controls, in client coordinates: the button centres and the chart.
calculate_x=$((336 + 37)); calculate_y=$((16 + 12))
quit_x=$((336 + 37)); quit_y=$((80 + 12))
chart_x=16; chart_y=224; chart_w=409; chart_h=274
memo_probe_x=560  # a column through the memo, right of every other control
memo_y=32

QT_QPA_PLATFORM=xcb "$exe" &
pid=$!

window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1 || true)"
[ -n "$window" ] || fail "no visible window titled Form1 within 30 s"

shot() { import -window "$window" "$1"; }

# The first row, from the top, where the memo's white text area shows in the
# probe column; empty until the window has painted.
memo_text_top() {
  convert "$1" -crop "1x400+${memo_probe_x}+0" +repage -depth 8 txt:- 2>/dev/null |
    awk -F'[,:]' '/#FFFFFF/ && top == "" { top = $2 } END { print top }'
}

# Pure blue pixels in a rectangle: the series colour.
blue_pixels() {
  convert "$1" -crop "$2" +repage -fill black +opaque '#0000FF' -fill white -opaque '#0000FF' \
    -colorspace gray -format '%[fx:round(mean*w*h)]' info:
}

top=""
for _ in $(seq 1 75); do
  shot "$work/before.png" 2>/dev/null || true
  [ -f "$work/before.png" ] && top="$(memo_text_top "$work/before.png")"
  [ -n "$top" ] && break
  sleep 0.2
done
[ -n "$top" ] || fail "the window did not paint its memo within 15 s"
# The memo's frame is a pixel or two: the client area starts about here.
client_top=$((top - memo_y - 1))
echo "smoke: window $window, client area from y=$client_top"

# The plotting area's line, away from the title above and the legend at the right.
curve_area="$((chart_w * 3 / 4))x$((chart_h - 40))+${chart_x}+$((client_top + chart_y + 30))"
blue_before="$(blue_pixels "$work/before.png" "$curve_area")"

xdotool mousemove --sync --window "$window" "$calculate_x" "$((client_top + calculate_y))"
xdotool click 1

blue_after="$blue_before"
for _ in $(seq 1 75); do
  sleep 0.2
  shot "$work/after.png" 2>/dev/null || continue
  blue_after="$(blue_pixels "$work/after.png" "$curve_area")"
  [ "$blue_after" -ge $((blue_before + 100)) ] && break
done
cp "$work/after.png" "$picture" 2>/dev/null || true
echo "smoke: blue pixels in the plotting area: $blue_before before the press, $blue_after after; picture $picture"
[ "$blue_after" -ge $((blue_before + 100)) ] || fail "no curve in the chart after pressing けいさん"

title="$(xdotool getwindowname "$window")"
[ "$title" = "Form1" ] || fail "the window title is '$title', not 'Form1'"

# What task bars and switchers show: the icon in sizes from 16 to 256 pixels,
# and the class that names the program's desktop entry (tscsim.desktop).
icon_sizes="$(xprop -len 1000000 -id "$window" _NET_WM_ICON |
  sed -n 's/^.*Icon (\([0-9]*\) x \([0-9]*\)).*$/\1x\2/p' | sort -n | tr '\n' ' ')"
echo "smoke: icon sizes: $icon_sizes"
read -r -a sizes <<<"$icon_sizes"
if ! { [ "${#sizes[@]}" -gt 0 ] && [ "${sizes[0]}" = 16x16 ] && [ "${sizes[-1]}" = 256x256 ]; }; then
  fail "the window's icon does not come in sizes from 16x16 to 256x256"
fi
wm_class="$(xprop -id "$window" WM_CLASS)"
[ "$wm_class" = 'WM_CLASS(STRING) = "tscsim", "tscsim"' ] || fail "the window's class is $wm_class"

xdotool mousemove --sync --window "$window" "$quit_x" "$((client_top + quit_y))"
xdotool click 1

expect_clean_end "pressing おわり"
echo "smoke: passed"

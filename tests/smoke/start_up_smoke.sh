#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How the window starts: without a display it says so in one line and ends
# with exit status 1 (no abort, no core); in a real X server (Xvfb) the
# toolkit's own options (-reverse, -qwindowgeometry, -style) change nothing:
# the window looks exactly as without them.
#
#   tests/smoke/start_up_smoke.sh EXECUTABLE
set -uo pipefail

exe="$(realpath -m "${1:?usage: start_up_smoke.sh EXECUTABLE}")"
expected="tscsim: ウィンドウを表示するディスプレイがありません (tscsim-cli はディスプレイなしで動きます) / no display to show the window on (tscsim-cli runs without one)"
fail() { echo "start-up: FAILED: $*" >&2; exit 1; }

if [ "${TSCSIM_SMOKE_INSIDE:-}" != 1 ]; then
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  for display in "" ":77"; do
    (cd "$work" && env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$exe" >"$work/out" 2>"$work/err")
    status=$?
    [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, not 1"
    [ "$(cat "$work/err")" = "$expected" ] || fail "DISPLAY='$display': stderr was: $(cat "$work/err")"
    [ ! -s "$work/out" ] || fail "DISPLAY='$display': something on stdout"
    [ -z "$(find "$work" -mindepth 1 -maxdepth 1 ! -name out ! -name err ! -name '.*')" ] || fail "DISPLAY='$display': left files (a core?)"
  done
  echo "start-up: no display: one line, exit status 1"

  for tool in xvfb-run xauth xdotool import compare timeout; do
    command -v "$tool" >/dev/null || { echo "start-up: $tool is missing (scripts/install-deps.sh); skipped"; exit 77; }
  done
  TSCSIM_SMOKE_INSIDE=1 exec timeout -k 5 120 xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$exe"
fi

# Inside the virtual server, without a window manager.
work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# Starts the window with the given arguments; leaves its picture and geometry.
picture() {  # name, arguments...
  local name=$1; shift
  QT_QPA_PLATFORM=xcb "$exe" "$@" &
  pid=$!
  local window
  window="$(timeout 30 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1 || true)"
  [ -n "$window" ] || fail "$name: no visible window titled Form1 within 30 s"
  sleep 2  # first paint
  import -window "$window" "$work/$name.png"
  xdotool getwindowgeometry "$window" | grep -v '^Window' >"$work/$name.geometry"
  kill "$pid"; wait "$pid" 2>/dev/null; pid=""
}

picture plain
picture options -reverse -qwindowgeometry 300x200+10+10 -style fusion
cmp -s "$work/plain.geometry" "$work/options.geometry" ||
  fail "the options moved or resized the window: $(cat "$work/plain.geometry") vs $(cat "$work/options.geometry")"
differing="$(compare -metric AE "$work/plain.png" "$work/options.png" null: 2>&1 || true)"
[ "$differing" = 0 ] || fail "the options changed $differing pixels of the window"
echo "start-up: the toolkit's options change nothing; passed"

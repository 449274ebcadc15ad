#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/lab-en.png and docs/lab-ja.png: the workbench on a desktop (a
# virtual X server, Xvfb, with the Openbox window manager) after it opened
# examples/four-peaks.tsv at 1 K/s, found its four peaks and fitted them
# (--fit-on-start), once in English and once under LANGUAGE=ja. Each run
# checks the window's caption is in its language; tests/smoke runs it into
# a scratch folder as the workbench's smoke test.
#
#   scripts/lab_screenshots.sh [EXECUTABLE [OUTPUT_FOLDER]]
#
# Exits 77 when a tool is missing.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath -m "${1:-$root/build/tscsim-lab}")"
out="$(realpath -m "${2:-$root/docs}")"

if [ "${TSCSIM_SCREENSHOT_INSIDE:-}" != 1 ]; then
  [ -x "$exe" ] || { echo "lab screenshots: $exe is missing; build first (make)" >&2; exit 1; }
  for tool in xvfb-run xauth xdotool xprop import openbox timeout; do
    command -v "$tool" >/dev/null || { echo "lab screenshots: $tool is missing (scripts/install-deps.sh); skipped"; exit 77; }
  done
  mkdir -p "$out"
  TSCSIM_SCREENSHOT_INSIDE=1 exec timeout -k 5 150 xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$exe" "$out"
fi

# From here on inside the virtual server. Settings (recent files, the
# window's geometry) go to a scratch home, so that every run looks alike.
work="$(mktemp -d)"
pid=""
manager=""
cleanup() {
  for p in $pid $manager; do kill "$p" 2>/dev/null || true; done
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "lab screenshots: FAILED: $*" >&2; exit 1; }

openbox --sm-disable >"$work/openbox.log" 2>&1 &
manager=$!
for _ in $(seq 1 75); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.2
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || fail "Openbox did not start"

shoot() {  # language, caption, output
  (cd "$work" && HOME="$work" XDG_CONFIG_HOME="$work/config" LANGUAGE="$1" QT_QPA_PLATFORM=xcb \
    exec "$exe" --rate 1 --peaks 4 --fit-on-start "$root/examples/four-peaks.tsv") &
  pid=$!
  local window
  window="$(timeout 30 xdotool search --sync --onlyvisible --class '^tscsim-lab$' | head -n 1 || true)"
  [ -n "$window" ] || fail "no visible workbench window within 30 s ($1)"
  xdotool windowsize --sync "$window" 1200 740 2>/dev/null || true
  xdotool windowmove "$window" 20 20
  # The fit of four peaks runs on a worker: a few seconds are ample.
  sleep 4
  local caption
  caption="$(xdotool getwindowname "$window")"
  [ "$caption" = "$2" ] || fail "the caption under LANGUAGE=$1 is '$caption', not '$2'"
  import -window "$window" "$3"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
  echo "lab screenshots: wrote $3"
}

shoot en "tscsim workbench" "$out/lab-en.png"
shoot ja "tscsim ワークベンチ" "$out/lab-ja.png"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes docs/window.png: the window just after a press of "けいさん" with the
# initial field texts, shown by a virtual X server (Xvfb) and pressed with a
# real key event (focus starts on "けいさん", so Space presses it).
#
#   scripts/screenshot.sh [EXECUTABLE [OUTPUT]]
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
exe="$(realpath -m "${1:-$root/build/tscsim}")"
out="$(realpath -m "${2:-$root/docs/window.png}")"

if [ "${TSCSIM_SCREENSHOT_INSIDE:-}" != 1 ]; then
  [ -x "$exe" ] || { echo "screenshot: $exe is missing; build first (make)" >&2; exit 1; }
  for tool in xvfb-run xauth xdotool import; do
    command -v "$tool" >/dev/null || { echo "screenshot: $tool is missing; run scripts/install-deps.sh" >&2; exit 1; }
  done
  mkdir -p "$(dirname "$out")"
  TSCSIM_SCREENSHOT_INSIDE=1 exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$exe" "$out"
fi

# From here on inside the virtual server.
"$exe" &
pid=$!
trap 'kill "$pid" 2>/dev/null || true' EXIT

window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Form1$' | head -n 1)"
xdotool windowfocus --sync "$window"
sleep 1                      # first paint, first activation
xdotool key space
sleep 2                      # the command and the repaint after it
import -window "$window" "$out"
echo "screenshot: wrote $out"

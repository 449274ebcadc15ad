#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tscsim and starts the window; without a display, says so and runs the
# command-line tool on the default inputs instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/tscsim ]; then
  exec build/tscsim
fi
echo "No display available: running the command-line tool on the default inputs instead of the window."
exec build/tscsim-cli

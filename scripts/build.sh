#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, then configures and builds tscsim into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTSCSIM_WERROR="${TSCSIM_WERROR:-OFF}" "$@" >/dev/null
cmake --build build -j"$(nproc)"

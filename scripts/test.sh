#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tscsim with its tests and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd build
ctest --output-on-failure -j"$(nproc)"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tscsim with its tests, checks the scripts' and the C++ code's habits
# (scripts/check_*.sh), and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
# The habits every change keeps: scripts shellcheck finds nothing in, C++ that
# clang-tidy finds nothing in, and (once the tree has been formatted in one
# commit) C++ laid out as .clang-format says: TSCSIM_CHECK_FORMAT=ON.
bash scripts/check_shell.sh
bash scripts/check_tidy.sh build
if [ "${TSCSIM_CHECK_FORMAT:-OFF}" = ON ]; then
  bash scripts/check_format.sh
fi
cd build
ctest --output-on-failure -j"$(nproc)"

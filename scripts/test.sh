#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tscsim with its tests (installing what is missing), checks the
# habits every change keeps (scripts shellcheck finds nothing in, C++ laid
# out as .clang-format says and that clang-tidy finds nothing in) and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
bash scripts/check_shell.sh
bash scripts/check_format.sh
bash scripts/check_tidy.sh build
cd build
ctest --output-on-failure -j"$(nproc)"

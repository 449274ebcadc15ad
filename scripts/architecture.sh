#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints which of tscsim's libraries and programs link which, from CMake's
# own dependency graph (cmake --graphviz); the tests, benchmarks and outside
# libraries are left out. docs/architecture.md shows its output.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake -S . -B "$out/build" -DTSCSIM_BENCH=OFF --graphviz="$out/graph/deps.dot" >/dev/null
grep -oE '// (tscsim[-_a-z]*) -> (tscsim[-_a-z]*)' "$out/graph/deps.dot" | sed 's#^// ##' | grep -v '^tscsim_reference' | sort -u

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that every tracked C++ file is as clang-format (.clang-format) would
# write it; prints what it would change and fails if anything.
# scripts/test.sh runs it. To lay a file out: clang-format -i FILE.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "clang-format: not a git checkout, no list of tracked files; skipped"
  exit 0
fi

mapfile -d '' files < <(git ls-files -z -- '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as .clang-format writes them"

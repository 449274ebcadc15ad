#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs shellcheck over every tracked shell script: the *.sh files and any
# other file whose first line starts it with bash or sh, so a new script is
# checked without being listed here. Any finding fails.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "shellcheck: not a git checkout, no list of tracked scripts; skipped"
  exit 0
fi

# The Bash completion is printed by the tool, not kept here; the test of
# the completion runs shellcheck over what it prints.
scripts=()

while IFS= read -r -d '' file; do
  [ -f "$file" ] || continue
  case $file in
    *.sh) scripts+=("$file") ;;
    *) if head -c 128 "$file" | head -n 1 | grep -aqE '^#!.*[/ ](ba|da)?sh([[:space:]]|$)'; then
         scripts+=("$file")
       fi ;;
  esac
done < <(git ls-files -z)

# From the top folder, where the scripts' "# shellcheck source=" paths start.
shellcheck -x "${scripts[@]}"
echo "shellcheck: ${#scripts[@]} scripts, no findings"

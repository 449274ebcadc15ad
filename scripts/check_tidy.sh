#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy (.clang-tidy) over the engine's C++ sources as the
# configured build BUILD (default build/) compiles them, and over the
# project's headers they include. Any finding fails. The build must have been
# configured (CMake writes compile_commands.json).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: no $build/compile_commands.json; configure the build first" >&2
  exit 1
fi

# The engine's folders: the computation cores, the command line and the
# Python module. The whole tree (the window, the figures, the tests and the
# benchmarks too) takes about four times as long, some ten minutes on two
# cores, which is more than every test run should wait.
folders=(model kinetics analysis fit files messages cli python)

# Every source the build compiles from those folders, once (moc's and uic's
# output lives in the build folder, never below these).
mapfile -d '' sources < <(python3 - "$build" "${folders[@]}" <<'PY'
import json, os, sys
top = os.getcwd()
build, folders = sys.argv[1], sys.argv[2:]
seen = set()
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.relpath(os.path.realpath(os.path.join(entry["directory"], entry["file"])), top)
    if path.split(os.sep)[0] in folders and path not in seen:
        seen.add(path)
        sys.stdout.write(path + "\0")
PY
)

# clang-tidy counts the warnings it suppressed in system headers on stderr,
# one line a file; only the findings are worth reading.
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
echo "clang-tidy: ${#sources[@]} sources, no findings"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs clang-tidy (.clang-tidy) over the project's own C++ sources as the
# configured build BUILD (default build/) compiles them: not Qt's generated
# code, not what lies in the build folder. Any finding fails.
# The build must have been configured (CMake writes compile_commands.json)
# and built far enough for Qt's generated headers to exist.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}

if [ ! -f "$build/compile_commands.json" ]; then
  echo "clang-tidy: no $build/compile_commands.json; configure the build first" >&2
  exit 1
fi

# Every source the build compiles, once, below the top folder but outside the
# build folder (moc's and uic's output live there).
mapfile -d '' sources < <(python3 - "$build" <<'PY'
import json, os, sys
top = os.getcwd()
build = os.path.realpath(sys.argv[1])
seen = set()
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if path.startswith(top + os.sep) and not path.startswith(build + os.sep) and path not in seen:
        seen.add(path)
        sys.stdout.write(os.path.relpath(path, top) + "\0")
PY
)

# clang-tidy counts the warnings it suppressed in system headers on stderr,
# one line a file; only the findings are worth reading.
printf '%s\0' "${sources[@]}" |
  xargs -0 -n 4 -P "$(nproc)" clang-tidy -p "$build" --quiet 2> >(grep -v '^[0-9]* warnings\? generated\.$' >&2)
echo "clang-tidy: ${#sources[@]} sources, no findings"

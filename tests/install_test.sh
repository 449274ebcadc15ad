#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a scratch prefix: the installed tool runs on its own
# and prints what the built one prints; its Bash completion offers the
# commands and each command's options.
#
#   tests/install_test.sh BUILD_FOLDER
set -uo pipefail
build=${1:?usage: install_test.sh BUILD_FOLDER}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/check.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
installed="$prefix/bin/tscsim-cli"
check "installed tool: defaults" "$("$build/tscsim-cli" --precise)" "$("$installed" --precise)"
check "installed tool: version" "$("$build/tscsim-cli" --version)" "$("$installed" --version)"
[ -x "$prefix/bin/tscsim" ] || [ ! -x "$build/tscsim" ] || check "the window installed" "yes" "no"

# The Python module, where it was built, imports from the prefix alone.
if [ -d "$build/python" ] && ls "$build"/python/tscsim.*.so >/dev/null 2>&1; then
  check "installed Python module" "$("$installed" --version | cut -d' ' -f2)" \
    "$(cd "$prefix" && PYTHONPATH="$prefix/lib/python3/dist-packages" /usr/bin/python3 -c 'import tscsim; print(tscsim.__version__)' 2>&1)"
fi

# The manual pages render without a warning (Japanese through preconv), and
# the desktop entry is valid.
for page in "$prefix/share/man/man1/tscsim.1" "$prefix/share/man/man1/tscsim-cli.1"; do
  [ -f "$page" ] || [ ! -x "$build/tscsim" ] || { check "installed $page" "present" "missing"; continue; }
  [ -f "$page" ] && check "$page renders cleanly" "" "$(groff -k -man -Tutf8 -ww "$page" 2>&1 >/dev/null)"
done
if command -v desktop-file-validate >/dev/null && [ -f "$prefix/share/applications/tscsim.desktop" ]; then
  check "desktop entry" "" "$(desktop-file-validate --no-hints "$prefix/share/applications/tscsim.desktop" 2>&1)"
fi

completion="$prefix/share/bash-completion/completions/tscsim-cli"
[ -f "$completion" ] || { echo "FAIL: no completion installed"; exit 1; }
# shellcheck disable=SC1090
source "$completion"
complete_line() {  # words...: what completion offers for the last one
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tscsim_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}
check "commands" "simulate" "$(complete_line tscsim-cli si)"
check "the window model's options" "--start --summary" "$(complete_line tscsim-cli --s)"
check "simulate's options" "--start --step --summary" "$(complete_line tscsim-cli simulate --s)"
check "fit's kinetics" "general" "$(complete_line tscsim-cli fit --kinetics ge)"
check "analyze's background" "exponential" "$(complete_line tscsim-cli analyze --background ex)"

finish_checks "install checks passed"

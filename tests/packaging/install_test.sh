#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `cmake --install` into a scratch prefix: the installed tool runs on its own
# and prints what the built one prints; its Bash completion offers the
# commands and each command's options.
#
#   tests/packaging/install_test.sh BUILD_FOLDER
set -uo pipefail
build=${1:?usage: install_test.sh BUILD_FOLDER}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install"; exit 1; }
installed="$prefix/bin/tscsim-cli"
check "installed tool: defaults" "$("$build/tscsim-cli")" "$("$installed")"
check "installed tool: defaults, every digit" "$("$build/tscsim-cli" --precise)" "$("$installed" --precise)"
check "installed tool: version" "$("$build/tscsim-cli" --version)" "$("$installed" --version)"
[ -x "$prefix/bin/tscsim" ] || [ ! -x "$build/tscsim" ] || check "the window installed" "yes" "no"
[ -x "$prefix/bin/tscsim-lab" ] || [ ! -x "$build/tscsim-lab" ] || check "the workbench installed" "yes" "no"

# With the window, the installed tool draws through the figure module the
# installation put under its libraries, as the built one does beside it.
if [ -f "$build/tscsim-cli-figures.so" ]; then
  installed_module=$(find "$prefix" -name tscsim-cli-figures.so)
  case "$installed_module" in
    "$prefix"/lib*/tscsim/tscsim-cli-figures.so) ;;
    *) check "figure module installed under the libraries" "$prefix/lib.../tscsim/tscsim-cli-figures.so" "$installed_module" ;;
  esac
  "$build/tscsim-cli" --end 300 --plot "$prefix/built.png" >/dev/null
  check "installed tool: plot" "0 " "$("$installed" --end 300 --plot "$prefix/installed.png" 2>&1 >/dev/null; echo "$? ")"
  cmp -s "$prefix/built.png" "$prefix/installed.png" || check "installed tool: the same plot" "same" "different"
fi

# The Python module, where it was built, imports from the prefix alone.
if [ -d "$build/python" ] && ls "$build"/python/tscsim.*.so >/dev/null 2>&1; then
  check "installed Python module" "$("$installed" --version | cut -d' ' -f2)" \
    "$(cd "$prefix" && PYTHONPATH="$prefix/lib/python3/dist-packages" /usr/bin/python3 -c 'import tscsim; print(tscsim.__version__)' 2>&1)"
fi

# The manual pages (compressed) render without a warning, Japanese through
# preconv; the desktop entry and the metainfo are valid; the icon comes in
# every fixed size, each PNG as large as its folder says.
for page in "$prefix/share/man/man1/tscsim.1.gz" "$prefix/share/man/man1/tscsim-cli.1.gz" \
  "$prefix/share/man/man1/tscsim-lab.1.gz"; do
  [ -f "$page" ] || [ ! -x "$build/tscsim" ] || { check "installed $page" "present" "missing"; continue; }
  [ -f "$page" ] && check "$page renders cleanly" "" "$(zcat "$page" | groff -k -man -Tutf8 -ww 2>&1 >/dev/null)"
done
if [ -x "$build/tscsim" ]; then
  # The faithful window and the workbench, each with its own entry, metainfo
  # and icon.
  for program in tscsim:io.github.tscsim.tscsim tscsim-lab:io.github.tscsim.tscsim_lab; do
    name=${program%%:*}
    metainfo="$prefix/share/metainfo/${program#*:}.metainfo.xml"
    check "$name: desktop entry" "" "$(desktop-file-validate --no-hints "$prefix/share/applications/$name.desktop" 2>&1)"
    check "$name: metainfo is valid" "" \
      "$(appstreamcli validate --no-net "$metainfo" >/dev/null 2>&1 || appstreamcli validate --no-net "$metainfo" 2>&1)"
    check "$name: metainfo's release" "$("$installed" --version | cut -d' ' -f2)" \
      "$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo")"
    for side in 16 22 24 32 48 64 128 256; do
      png="$prefix/share/icons/hicolor/${side}x${side}/apps/$name.png"
      # The PNG header's width and height, 4 bytes each, from byte 16 on.
      check "$name: icon ${side}x${side}" "$(printf '%08x%08x' "$side" "$side")" \
        "$(od -An -tx1 -j16 -N8 "$png" 2>&1 | tr -d ' \n')"
    done
    [ -f "$prefix/share/icons/hicolor/scalable/apps/$name.svg" ] || check "$name: scalable icon" "present" "missing"
  done
  # The installed workbench answers --version and --help without a display.
  check "installed workbench: version" "tscsim-lab $("$installed" --version | cut -d' ' -f2)" \
    "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/tscsim-lab" --version 2>&1)"
  case "$(env -u DISPLAY LANGUAGE=C "$prefix/bin/tscsim-lab" --help 2>&1)" in
    *--fit-on-start*) ;;
    *) check "installed workbench: help" "--fit-on-start" "$(env -u DISPLAY "$prefix/bin/tscsim-lab" --help 2>&1)" ;;
  esac
fi

completion="$prefix/share/bash-completion/completions/tscsim-cli"
[ -f "$completion" ] || { echo "FAIL: no completion installed"; exit 1; }
check "the completion installed is what the tool prints" "$("$installed" completion bash)" "$(cat "$completion")"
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
check "simulate's options" "--signal --start --step --summary" "$(complete_line tscsim-cli simulate --s)"
check "fit's kinetics" "general" "$(complete_line tscsim-cli fit --kinetics ge)"
check "analyze's background" "exponential" "$(complete_line tscsim-cli analyze --background ex)"

finish_checks "install checks passed"

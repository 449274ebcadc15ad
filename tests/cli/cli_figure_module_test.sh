#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The figure module: the tool links no toolkit library, and a command without
# a figure loads none; a figure loads them through the module beside the
# tool. Without the module (a copy of the tool alone), or with another
# build's module or a foreign object in its place, each figure is one line and status 1 after the same
# table; the environment and the working folder never lead to a module.
set -uo pipefail
# shellcheck source=tests/cli/cli_helpers.sh
source "$(dirname "${BASH_SOURCE[0]}")/cli_helpers.sh"
module=$(dirname "$cli")/tscsim-cli-figures.so
curve=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../examples" && pwd)/two-peaks.tsv

check "the tool links no toolkit library" "" "$(ldd "$cli" | grep -o 'libQt6[A-Za-z]*' | sort -u | xargs)"
check "the module links the toolkit" "libQt6Charts libQt6Gui libQt6Svg libQt6Widgets" \
  "$(ldd "$module" | grep -oE 'libQt6(Charts|Gui|Svg|Widgets)' | sort -u | xargs)"
check "the module shows its entry point alone" "tscsimFigureModule" \
  "$(nm -D --defined-only "$module" | awk '$2 == "T" { print $3 }' | xargs)"

loaded_toolkit() {  # arguments: the toolkit's libraries the dynamic loader opens for that run
  (cd "$scratch" && LD_DEBUG=libs "$cli" "$@" 2>&1 >/dev/null) | grep -oE 'calling init: .*libQt6[A-Za-z]*' |
    grep -oE 'libQt6[A-Za-z]*' | sort -u | xargs
}
check "--version loads no toolkit" "" "$(loaded_toolkit --version)"
check "the window model loads no toolkit" "" "$(loaded_toolkit --end 260)"
check "simulate loads no toolkit" "" "$(loaded_toolkit simulate --end 210 --trap E=0.8,nu=1e8,Nt=1e13)"
check "analyze loads no toolkit" "" "$(loaded_toolkit analyze --rate 0.1 "$curve")"
check "analyze --plot loads it" "libQt6Core libQt6Gui" \
  "$(loaded_toolkit analyze --rate 0.1 "$curve" --plot "$scratch/loaded.png" | grep -oE 'libQt6(Core|Gui)' | xargs)"
[ -s "$scratch/loaded.png" ] || check "analyze --plot draws" "a figure" "no file"

# A copy of the tool, alone in a folder of its own: no module beside it, nor
# where an installation would put it (inside the scratch folder).
mkdir -p "$scratch/alone/bin" "$scratch/elsewhere"
alone=$scratch/alone/bin/tscsim-cli
cp "$cli" "$alone"
missing="the figure module is missing: neither '$scratch/alone/bin/tscsim-cli-figures.so' nor '$scratch/alone/"
trap_option=E=0.8,nu=1e8,Nt=1e13
while IFS='|' read -r name file arguments; do
  # shellcheck disable=SC2086  # the arguments are words
  run_command "$cli" $arguments --plot "$scratch/$file"
  expected=$out
  # With the module in the working folder and on the library path: neither is looked in.
  cp "$module" "$scratch/elsewhere/"
  # shellcheck disable=SC2086
  run_command env -C "$scratch/elsewhere" LD_LIBRARY_PATH="$scratch/elsewhere" "$alone" $arguments --plot "$file"
  check "$name without the module: status" 1 "$status"
  check "$name without the module: the table still printed" "$expected" "$out"
  case "$err" in
    "'$file' にぐらふを書き込めません: $missing"*"/tscsim/tscsim-cli-figures.so' exists.") ;;
    *) check "$name without the module: one line" "'$file' にぐらふを書き込めません: $missing.../tscsim/... exists." "$err" ;;
  esac
  [ ! -e "$scratch/elsewhere/$file" ] || check "$name without the module: no file" "none" "$file"
done <<EOF
window model|plot.png|--end 260
simulate|simulate.svg|simulate --end 210 --trap $trap_option
analyze|analyze.png|analyze --rate 0.1 $curve
fit|fit.png|fit --peaks 2 $curve@0.1
EOF

# Another build's module in its place: refused before any of its functions runs.
cp "${TSCSIM_OTHER_BUILD_MODULE:?path of a figure module of another build}" "$scratch/alone/bin/tscsim-cli-figures.so"
run_command "$alone" --end 260 --plot "$scratch/other.png"
check "another build's module: status" 1 "$status"
check "another build's module: one line" \
  "'$scratch/other.png' にぐらふを書き込めません: '$scratch/alone/bin/tscsim-cli-figures.so' is the figure module of tscsim-cli 0.0.1, interface 2; this tool is $("$cli" --version | cut -d' ' -f2), interface 1." \
  "$err"

# Another library in the module's place (one the tool has not loaded): not
# this build's module.
cp "$(ldd "$module" | awk '/libz\.so/ { print $3 }')" "$scratch/alone/bin/tscsim-cli-figures.so"
run_command "$alone" --end 260 --plot "$scratch/foreign.png"
check "a foreign object: status" 1 "$status"
check "a foreign object: one line" \
  "'$scratch/foreign.png' にぐらふを書き込めません: '$scratch/alone/bin/tscsim-cli-figures.so' is not tscsim-cli's figure module." \
  "$err"
printf 'not a shared object\n' >"$scratch/alone/bin/tscsim-cli-figures.so"
run_command "$alone" --end 260 --plot "$scratch/text.png"
check "no shared object: status" 1 "$status"
case "$err" in
  "'$scratch/text.png' にぐらふを書き込めません: the figure module does not load: $scratch/alone/bin/tscsim-cli-figures.so: "*) ;;
  *) check "no shared object: one line" "... the figure module does not load: ..." "$err" ;;
esac
check "no shared object: one line only" 1 "$(printf '%s\n' "$err" | wc -l)"

finish_checks "figure module checks passed"

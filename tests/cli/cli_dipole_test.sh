#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Dipoles from the command line: simulate --dipole's columns beside traps,
# poling as P0, the values refused; analyze --bucci-fieschi reading back
# the E and tau0 it was given, the default table as it was.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
tab=$'\t'
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

dipole=E=0.8,tau0=1e-12,P0=3e-9
check "simulate --dipole with a trap: the columns" "temperature_K${tab}current_A${tab}trap1_A${tab}dipole1_A" \
  "$("$cli" simulate --dipole "$dipole" --trap E=0.9,nu=1e12,Nt=1e10 --end 210 | head -1)"
# 1e19 cm-3 of 1 D in 1e4 V/cm at 300 K: P0 = 8.954e-13 C/cm2.
check "simulate --dipole: poling's P0" "8.954e-13" \
  "$("$cli" simulate --dipole E=0.8,tau0=1e-12,N=1e19,mu=1,Ep=1e4,Tp=300 --end 400 --area 1 --summary - |
    awk -F'\t' '$1 == "released_charge" { printf "%.4g", $2 }')"

for bad in E=0.8,tau0=1e-12 tau0=1e-12,P0=1e-9 E=0.8,tau0=-1,P0=1e-9 E=0.8,tau0=1e-12,P0=1e-9,sigma=0.5 \
  E=0.8,tau0=1e-12,P0=1e-9,nu=1 E=0.8,tau0=1e-12,P0=1e-9,N=1e19 E=0.8,tau0=1e-12,N=1e19,mu=1,Ep=1e4; do
  "$cli" simulate --dipole "$bad" >/dev/null 2>"$work/err"
  status=$?
  check "simulate --dipole $bad: status 2" "2 dipole 1" "$status $(grep -o 'dipole 1' "$work/err")"
done

"$cli" simulate --dipole "$dipole" --end 350 >"$work/tsdc.tsv"
"$cli" analyze --rate 0.1 --bucci-fieschi "$work/tsdc.tsv" >"$work/peaks.tsv"
check "analyze --bucci-fieschi: the columns last" "E_bucci_fieschi_eV E_bucci_fieschi_sd_eV tau0_s" \
  "$(head -1 "$work/peaks.tsv" | awk -F'\t' '{ print $(NF-2), $(NF-1), $NF }')"
check "analyze --bucci-fieschi: E and tau0 as simulated" "0.8000 1.000e-12" \
  "$(tail -1 "$work/peaks.tsv" | awk -F'\t' '{ printf "%.4f %.3e", $(NF-2), $NF }')"
check "analyze without --bucci-fieschi: 16 columns" "16" \
  "$("$cli" analyze --rate 0.1 "$work/tsdc.tsv" | head -1 | awk -F'\t' '{ print NF }')"
check "analyze --bucci-fieschi without a rate: tau0 nan" "nan" \
  "$("$cli" analyze --bucci-fieschi "$work/tsdc.tsv" | tail -1 | awk -F'\t' '{ print $NF }')"
# --bucci-fieschi-range: the default range as before; others their own
# points (another E in the last digits), each within 1e-5 eV of the truth.
bucci_fieschi() {  # range: E_bucci_fieschi_eV and the number of columns
  "$cli" analyze --rate 0.1 --bucci-fieschi-range "$1" "$work/tsdc.tsv" | tail -1 | awk -F'\t' '{ print $(NF-2), NF }'
}
check "analyze --bucci-fieschi-range 5%,100%: the default's E, and its columns" \
  "$(tail -1 "$work/peaks.tsv" | awk -F'\t' '{ print $(NF-2), NF }')" "$(bucci_fieschi 5%,100%)"
for range in 0.2,0.8 0.01,0.3; do
  read -r energy columns <<<"$(bucci_fieschi "$range")"
  check "analyze --bucci-fieschi-range $range: E within 1e-5 eV of 0.8, other points" "yes 19" \
    "$(awk -v e="$energy" -v d="$(tail -1 "$work/peaks.tsv" | cut -f17)" \
      'BEGIN { print (e - 0.8 < 1e-5 && 0.8 - e < 1e-5 && e != d) ? "yes" : "no" }') $columns"
done
if [ "${TSCSIM_DRAWS:-no}" = yes ]; then
  "$cli" analyze --rate 0.1 --plot-bucci-fieschi "$work/bf.svg" "$work/tsdc.tsv" >/dev/null
  check "analyze --plot-bucci-fieschi: an SVG with the line's legend" "yes" \
    "$(grep -q 'E = 0.8' "$work/bf.svg" && echo yes)"
fi
"$cli" analyze --each --plot-bucci-fieschi "$work/bf.svg" "$work/tsdc.tsv" >/dev/null 2>&1
check "analyze --each --plot-bucci-fieschi: status 2" "2" "$?"

finish_checks "all dipole checks passed"

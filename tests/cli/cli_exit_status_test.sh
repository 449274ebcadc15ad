#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# One exit status rule for every command of tscsim-cli (README, "Exit
# status"): options and their values are usage, 2, with nothing on stdout;
# files and what they hold, 1. A table of command, arguments, status and a
# fragment of the one line on stderr.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/cli/cli_helpers.sh
source "$here/cli_helpers.sh"
good="$here/../../examples/rate-0.1.tsv"
trap_ok=E=0.8,nu=1e8,Nt=1e13

# Fixtures: a folder, a line that is no two numbers, too few points, points
# too few for the free parameters of five peaks, start values of one peak.
s=$scratch
mkdir "$s/folder"
printf '300 1e-12\nabc def\n' >"$s/malformed.tsv"
printf '300 1e-12\n301 2e-12\n' >"$s/short.tsv"
for t in $(seq 300 311); do echo "$t 1e-12"; done >"$s/twelve.tsv"
for t in $(seq 300 311); do echo "$t 1e-12"; done | tac >"$s/falling.tsv"
for t in $(seq 300 305); do echo "$t 1e-12"; echo "$t 2e-12"; done >"$s/six-twice.tsv"
printf 'T_K\tI_A\n' >"$s/kelvin.tsv"
for t in $(seq 300 311); do echo "$t 1e-12"; done >>"$s/kelvin.tsv"
printf 'peak\tE_eV\tnu_per_s\tn0_per_cm2\n1\t0.9\t1e10\t1e10\n' >"$s/one-start.tsv"
# Model files: one good, then each with one fault on a known line.
model=$here/../../examples/two-traps.toml
sed 's/^E = 1.1/E = -1.1/' "$model" >"$s/negative-energy.toml"
sed 's/^m0 = 4e9 /m0 = 3e9 /' "$model" >"$s/few-holes.toml"
sed 's/^rate = 1 /rate = "fast" /' "$model" >"$s/text-rate.toml"
sed 's/^form = "full"/form = "fast"/' "$model" >"$s/unknown-form.toml"
sed 's/^start = 300 .*/program = "300:1:400,hold:30,400:2:560"/; /^end = /d; /^rate = /d' "$model" >"$s/program.toml"
sed 's/hold:30/hold:0/' "$s/program.toml" >"$s/zero-hold.toml"
sed 's/^program = .*/program = "300:1:400,410:1:560"/' "$s/program.toml" >"$s/gap.toml"
sed 's/^program = .*/program = "300:1:400"\nrate = 1/' "$s/program.toml" >"$s/program-rate.toml"
sed 's/^step = 0.5 .*/step = 0.5\nlag = -2/' "$model" >"$s/negative-lag.toml"
sed '/^\[electrical\]/,/^area/d' "$model" >"$s/light-only.toml"
sed 's/^m0 = 4e9 /m0 = 5e9 /; s/^form = "full"/form = "quasi-equilibrium"/' "$model" >"$s/band-electrons-qe.toml"
sed 's/^A = 1e-8.*/A = 0/; s/^Am = 1e-8.*/Am = 0/; s/^form = "full"/form = "quasi-equilibrium"/' "$model" >"$s/no-capture-qe.toml"
sed 's/^s = 1e11 .*/s = 1e300/' "$model" >"$s/huge-s.toml"
sed 's/^rate = 1 .*/rate = 1e-300/' "$model" >"$s/tiny-rate.toml"
sed 's/^n0 = 2e9.*/n0 = 0/; s/^m0 = 4e9 .*/m0 = 0/' "$model" >"$s/no-carriers.toml"
sed 's/^form = "full"/atol = -1/' "$model" >"$s/negative-atol.toml"
{
  for _ in $(seq 1001); do printf '[[trap]]\nN = 1e10\nn0 = 1e6\nE = 1\ns = 1e12\n'; done
  printf '[[centre]]\nM = 1e10\nm0 = 1.001e9\nAm = 1e-8\n[heating]\nstart = 300\nend = 301\nrate = 1\n'
} >"$s/many-levels.toml"
printf '[[trap]]\nN = 1e10\nn0 =\n' >"$s/malformed.toml"
printf '[[trap]]\nN = 1e10\nn0 = 1e9\nE = 1\ns = 1e12\nQ = 1\n' >"$s/unknown-key.toml"

# status|arguments|fragment; the arguments are split at blanks.
while IFS='|' read -r expected args fragment; do
  [ -z "$expected" ] && continue
  # shellcheck disable=SC2086
  run $args
  found=missing
  [[ $err == *"$fragment"* ]] && found=found
  # Bad usage prints nothing else; a file at fault may come after rows.
  printed=$([ "$status" = 2 ] && [ -n "$out" ] && echo ", and stdout")
  check "$args" "$expected found" "$status $found$printed"
  [ "$found" = found ] || echo "  stderr: $err"
done <<EOF
2|simulate|give at least one --trap
2|simulate --bogus --trap $trap_ok|unknown option '--bogus'
2|simulate --start 0 --trap $trap_ok|--start must be above 0 K, not 0
2|simulate --end 100 --trap $trap_ok|--end must be at least the start, 200 K, not 100
2|simulate --trap E=0.8|trap 1: nu is required
2|simulate --plot x.txt --trap $trap_ok|--plot takes a file name ending in .png or .svg
1|simulate --trap $trap_ok --summary $s/missing/summary.tsv|'$s/missing/summary.tsv'
1|simulate --trap $trap_ok --summary $s/folder|'$s/folder'
0|simulate --model $model|
2|simulate --model $model --trap $trap_ok|--trap is not for --model
2|simulate --model $model --rate 2|--rate is not for --model
1|simulate --model $s/missing.toml|cannot read '$s/missing.toml': No such file or directory
1|simulate --model $s/malformed.toml|malformed.toml:3: Error while parsing key-value pair
1|simulate --model $s/unknown-key.toml|unknown-key.toml:6: trap 1: unknown key Q
1|simulate --model $s/negative-energy.toml|negative-energy.toml:15: trap 2: E must be above 0 eV, not -1.1
1|simulate --model $s/few-holes.toml|few-holes.toml:21: the centres must hold a hole for every trapped electron
1|simulate --model $s/text-rate.toml|text-rate.toml:28: heating: rate must be a finite number
1|simulate --model $s/unknown-form.toml|unknown-form.toml:37: solver: form must be "full" or "quasi-equilibrium"
0|simulate --model $s/program.toml|
1|simulate --model $s/zero-hold.toml|zero-hold.toml:25: heating: program: heating segment 2: a hold must last above 0 s
1|simulate --model $s/gap.toml|gap.toml:25: heating: program: heating segment 2: starts at 410 K
1|simulate --model $s/program-rate.toml|program-rate.toml:26: heating: unknown key rate
1|simulate --model $s/negative-lag.toml|negative-lag.toml:28: heating: lag must be 0 s or more, not -2
1|simulate --model $s/band-electrons-qe.toml|band-electrons-qe.toml:37: solver: form "quasi-equilibrium" starts with no electrons in the band, but the sum of m0 5e+09 cm-3 is above the sum of n0 4e+09 cm-3; use form = "full"
1|simulate --model $s/no-capture-qe.toml|no-capture-qe.toml:37: solver: form "quasi-equilibrium" needs a level that captures free electrons
1|simulate --model $s/huge-s.toml|huge-s.toml:9: trap 1: s must be between 1e-20 and 1e+30 1/s, not 1e+300
1|simulate --model $s/tiny-rate.toml|tiny-rate.toml:28: heating: rate must be between 1e-06 and 1e+06 K/s, not 1e-300
1|simulate --model $s/no-carriers.toml|no-carriers.toml:21: there are no carriers: every n0 and m0 is 0
1|simulate --model $s/negative-atol.toml|negative-atol.toml:37: solver: atol must be from 1e-30 to 0.001 (of the charge put in), not -1
1|simulate --model $s/many-levels.toml|many-levels.toml:5001: trap 1001: a model holds at most 1000 levels, traps and centres together
0|simulate --heating 300:1:400,hold:60,400:-1:350 --step 10 --thermal-lag 2 --trap $trap_ok|
2|simulate --heating 300:1:400,410:1:500 --trap $trap_ok|segment 2: starts at 410 K, where segment 1 ended at 400 K
2|simulate --heating 300:-1:400 --trap $trap_ok|the rate must be above 0, not -1 K/s
2|simulate --heating 300:1:400,hold:0 --trap $trap_ok|a hold must last above 0 s
0|simulate --heating 300:1:400,hold:30 --step 5 --trap E=1,nu=1e12,Nt=1e10,dist=gauss,sigma=0.05|
0|simulate --heating 250:1:350 --step 5 --thermal-lag 2 --dipole E=0.8,tau0=1e-12,P0=3e-9,sigma=0.03|
2|simulate --heating 300:1 --trap $trap_ok|a segment is START:RATE:END (K, K/s, K) or hold:SECONDS
2|simulate --heating 300:1:400 --rate 2 --trap $trap_ok|--rate is not for --heating
2|simulate --thermal-lag -1 --trap $trap_ok|--thermal-lag must be 0 s or more
2|simulate --model $model --heating 300:1:400|--heating is not for --model
0|simulate --model $model --summary $s/model-summary.tsv --signal tsc|
2|simulate --model $s/program.toml --summary -|--summary is not for the heating program or lag of $s/program.toml: the summary is of a single ramp
2|simulate --model $s/light-only.toml --signal tsc|--signal tsc needs the [electrical] table in $s/light-only.toml
2|simulate --model $model --signal counts|--signal takes tl or tsc, not 'counts'
2|simulate --signal tl --trap $trap_ok|--signal is for --model
2|simulate --model $model --summary $s/one.svg --plot $s/one.svg|--plot and --summary name one file
1|simulate --model $model --summary $s/missing/summary.tsv|'$s/missing/summary.tsv'

2|--bogus|unknown option '--bogus'
2|--no-header --units|--no-header and --units exclude each other
1|--end 201 --summary $s/missing/summary.tsv|'$s/missing/summary.tsv'
1|--energy abc|'abc' は浮動小数点数ではありません.

2|analyze|give at least one measured curve
2|analyze --smooth 0 $good|tscsim-cli analyze: --smooth must be above 0 K, not 0
2|analyze --smooth x $good|tscsim-cli analyze: --smooth is not a number: 'x'
2|analyze --min-height 150% $good|tscsim-cli analyze: --min-height takes a fraction of the largest peak between 0 and 1, not 1.5
2|analyze --min-height 0 $good|tscsim-cli analyze: --min-height takes a fraction of the largest peak between 0 and 1, not 0
2|analyze --min-height x $good|--min-height takes a fraction of the largest peak, such as 0.05 or 5%, not 'x'
2|analyze --rate 0 $good|tscsim-cli analyze: --rate must be above 0 K/s, not 0
2|analyze --bucci-fieschi-range 0.5,0.2 $good|tscsim-cli analyze: --bucci-fieschi-range takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '0.5,0.2'
2|analyze --bucci-fieschi-range 5%,150% $good|--bucci-fieschi-range takes fractions of the peak's height LOW,HIGH with 0 < LOW < HIGH <= 1, not '5%,150%'
2|analyze --bucci-fieschi-range 0.05 $good|--bucci-fieschi-range takes LOW,HIGH, fractions of the peak's height such as 0.05,1, not '0.05'
2|analyze --bucci-fieschi-range 0,x $good|--bucci-fieschi-range takes a fraction of the peak's height, such as 0.01 or 1%, not 'x'
2|analyze --area -2 $good|tscsim-cli analyze: --area must be above 0 cm2, not -2
2|analyze --plot-arrhenius x.txt $good|tscsim-cli analyze: --plot-arrhenius takes a file name ending in .png or .svg
2|analyze --plot $s/a.svg --plot-arrhenius $s/./a.svg $good|--plot and --plot-arrhenius name one file, '$s/./a.svg'
2|analyze --background cubic $good|--background takes none, linear or exponential, not 'cubic'
2|analyze --columns 1 $good|--columns takes two columns
2|analyze $good@0|the heating rate after '@' in '$good@0' must be above 0 K/s
2|analyze - -|standard input (-) can be read once
1|analyze $s/missing.tsv|cannot read '$s/missing.tsv': No such file or directory
1|analyze $s/folder|cannot read '$s/folder': Is a directory
1|analyze $s/malformed.tsv|line 2: 'abc def' is not two numbers
1|analyze $s/short.tsv|only 2 points: at least 10 are needed
1|analyze --columns T,I $good|no column named 'T'
1|analyze $s/falling.tsv|line 2: the temperature 310 K steps back from 311 K at line 1; give --sort to sort
0|analyze --sort $s/falling.tsv|
1|analyze --sort $s/six-twice.tsv|only 6 points: at least 10 are needed
2|analyze --sort=yes $good|
1|analyze --celsius $s/kelvin.tsv|kelvin.tsv': the header at line 1 names the temperature 'T_K' in kelvin, but the temperatures were given as °C
0|analyze --celsius $s/twelve.tsv|
2|analyze --celsius=yes $good|

2|fit $good@0.1|give the number of peaks: --peaks N
2|fit --peaks 1 $good|the heating rate of '$good' is missing
2|fit --peaks 0 $good@0.1|tscsim-cli fit: --peaks takes a whole number from 1 to 20, not 0
2|fit --peaks 21 $good@0.1|tscsim-cli fit: --peaks takes a whole number from 1 to 20, not 21
2|fit --peaks 1.5 $good@0.1|tscsim-cli fit: --peaks takes a whole number from 1 to 20, not '1.5'
2|fit --peaks 1 --max-iterations 0 $good@0.1|tscsim-cli fit: --max-iterations takes a whole number from 1 to 100000, not 0
2|fit --peaks 1 --area 0 $good@0.1|tscsim-cli fit: --area must be above 0 cm2, not 0
2|fit --peaks 1 --smooth -1 $good@0.1|tscsim-cli fit: --smooth must be above 0 K, not -1
2|fit --peaks 1 --rate 0 $good|tscsim-cli fit: --rate must be above 0 K/s, not 0
2|fit --peaks 1 --kinetics third $good@0.1|--kinetics takes first, second, general, mixed or otor, not 'third'
2|fit --peaks 1 --background quadratic $good@0.1|--background takes none, linear or exponential, not 'quadratic'
2|fit --peaks 1 --weights poisson_ml $good@0.1|--weights takes none, poisson, poisson-ml, relative or column=NAME, not 'poisson_ml'
2|fit --peaks 1 --fix E=0.01 $good@0.1|tscsim-cli fit: --fix E=0.01: E 0.01 is outside 0.05 to 5 eV
2|fit --peaks 2 --fix E=1 --fix 2:E=1 $good@0.1|tscsim-cli fit: --fix 2:E=1: E of peak 2 is fixed twice
2|fit --peaks 1 --fix 2:E=1 $good@0.1|tscsim-cli fit: --fix 2:E=1: the peak is a number from 1 to 1
2|fit --peaks 1 --kinetics general --fix alpha=0.5 $good@0.1|tscsim-cli fit: --fix alpha=0.5: the key is E, nu, n0, b or N
2|fit --peaks 1 --fix nu=-1 $good@0.1|tscsim-cli fit: --fix nu=-1: nu must be above 0
2|fit --peaks 1 --fix N=1e12 $good@0.1|tscsim-cli fit: --fix N=1e12: the key is E, nu, n0
2|fit --peaks 1 --kinetics mixed --free N $good@0.1|tscsim-cli fit: --free N is for the second, general and OTOR orders, which read N, not for mixed
2|fit --peaks 1 --kinetics second --free n0 $good@0.1|tscsim-cli fit: --free takes N, not 'n0'
2|fit --peaks 1 --kinetics second --free N --fix N=1e13 $good@0.1|tscsim-cli fit: --free N frees nothing: the peak's N is fixed
2|fit --peaks 1 --weights poisson $good@0.1|tscsim-cli fit: --weights poisson takes counts: give --signal counts
2|fit --peaks 1 --weights poisson-ml $good@0.1|tscsim-cli fit: --weights poisson-ml takes counts: give --signal counts
2|fit --peaks 1 --weights column=1 $good@0.1|tscsim-cli fit: --weights column=1 is the temperature column (--columns): sigma needs a column of its own
2|fit --peaks 1 --columns T,I --weights column=I $good@0.1|tscsim-cli fit: --weights column=I is the signal column (--columns): sigma needs a column of its own
2|fit --peaks 1 --kinetics otor --fix n0=2e12 --fix N=1e12 $good@0.1|tscsim-cli fit: --fix N=1e12: N of peak 1 is below its fixed n0
2|fit --peaks 1 --kinetics mixed --distribution gauss $good@0.1|tscsim-cli fit: --distribution is for the first and general orders, not for mixed
2|fit --peaks 1 --fix sigma=0.05 $good@0.1|tscsim-cli fit: --fix sigma=0.05: the key is E, nu, n0
2|fit --peaks 1 --distribution exp --fix width=0.6 $good@0.1|tscsim-cli fit: --fix width=0.6: the spread's width 0.6 is outside 1e-04 to 0.5 eV
2|fit --peaks 1 --distribution bogus $good@0.1|tscsim-cli fit: --distribution takes gauss or exp, not 'bogus'
1|fit --peaks 1 $s/missing.tsv@0.1|cannot read '$s/missing.tsv': No such file or directory
1|fit --peaks 1 $s/folder@0.1|cannot read '$s/folder': Is a directory
1|fit --peaks 1 $s/malformed.tsv@0.1|line 2: 'abc def' is not two numbers
1|fit --peaks 1 $s/short.tsv@0.1|only 2 points: at least 10 are needed
1|fit --peaks 5 $s/twelve.tsv@0.1|12 points are too few for 15 free parameters
1|fit --peaks 1 $s/falling.tsv@0.1|give --sort to sort the points by temperature
1|fit --peaks 1 --celsius $s/kelvin.tsv@0.1|the header at line 1 names the temperature 'T_K' in kelvin
1|fit --peaks 5 --sort $s/falling.tsv@0.1|12 points are too few for 15 free parameters
1|fit --peaks 1 --start-values $s/missing.tsv $good@0.1|cannot read '$s/missing.tsv'
1|fit --peaks 1 --start-values $s/folder $good@0.1|cannot read '$s/folder': Is a directory
1|fit --peaks 2 --start-values $s/one-start.tsv $good@0.1|has 1 rows for 2 peaks
1|fit --peaks 1 --area 1e-40 $good@0.1|(is the area in cm2?)
2|fit --peaks 1 --covariance $s/x.tsv --curve $s/x.tsv $good@0.1|--curve and --covariance name one file, '$s/x.tsv'
2|fit --peaks 1 --covariance $s/y.svg --plot $s/./y.svg $good@0.1|--covariance and --plot name one file
1|fit --peaks 1 --covariance $s/missing/cov.tsv $good@0.1|'$s/missing/cov.tsv' に共分散を書き込めません
1|fit --peaks 1 --covariance $s/folder $good@0.1|'$s/folder' に共分散を書き込めません
EOF

# --model - reads the file from standard input, as analyze and fit read curves.
run_command "$cli" simulate --model - <"$model"
check "simulate --model - reads standard input" "0 $("$cli" simulate --model "$model" | md5sum)" \
  "$status $(printf '%s\n' "$out" | md5sum)"
run_command "$cli" simulate --model - <"$s/negative-atol.toml"
check "simulate --model - names standard input" "1 yes" "$status $([[ $err == *"standard input:37: solver: atol"* ]] && echo yes)"

finish_checks "every command's exit status follows the rule"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every place that names the kinetic orders names exactly the table's: the
# trap reader's message (made from the table) against both helps, the fit's
# message, the Bash completion and, where it is built, the Python module.
set -uo pipefail
cli=${TSCSIM_CLI:?path of tscsim-cli}
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/check.sh
source "$here/check.sh"

listed=$("$cli" simulate --trap E=1,nu=1,Nt=1,kinetics=none 2>&1 | sed -n 's/.*kinetics must be \(.*\), not none$/\1/p')
words=$(sed 's/, / /g; s/ or / /' <<<"$listed")
check "the trap reader names orders" "5" "$(wc -w <<<"$words")"
check "fit --help" "yes" "$("$cli" fit --help | grep -qF -- "--kinetics=ORDER    $listed (default first)" && echo yes)"
check "simulate --help" "yes" "$("$cli" simulate --help | grep -qF -- "kinetics=${words// /|} " && echo yes)"
check "fit --kinetics none" "tscsim-cli fit: --kinetics takes $listed, not 'none'" \
  "$("$cli" fit --peaks 1 --kinetics none x@1 2>&1)"
# shellcheck disable=SC2016  # the completion's own $(compgen ...), matched literally
completion=$(sed -n 's/.*--kinetics) COMPREPLY=($(compgen -W "\([^"]*\)".*/\1/p' "$here/../data/tscsim-cli.bash-completion")
check "the Bash completion" "$words" "$completion"
# The module, where this build makes one (not under the sanitizers).
if compgen -G "${TSCSIM_PYTHON_PATH:-/nonexistent}/tscsim*.so" >/dev/null; then
  python=$(PYTHONPATH="$TSCSIM_PYTHON_PATH" "${TSCSIM_PYTHON:-python3}" -c "
import numpy as np, tscsim
try:
    tscsim.fit([(np.arange(300.0, 320.0), np.ones(20), 0.1)], peaks=1, kinetics='none')
except ValueError as e:
    print(e)" 2>&1)
  check "the Python module" "kinetics takes $listed, not 'none'" "$python"
fi
finish_checks "every consumer names the table's orders: $listed"

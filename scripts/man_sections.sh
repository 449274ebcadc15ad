#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extra sections of tscsim-cli(1) for help2man: each command's own help,
# and how to have the Bash completion, as preformatted text; with the
# window's build, where the figure module is (MODULE_FOLDER, relative to the
# tool's folder).
#
#   scripts/man_sections.sh TSCSIM-CLI [MODULE_FOLDER] > sections.h2m
set -euo pipefail
cli=${1:?usage: man_sections.sh TSCSIM-CLI [MODULE_FOLDER]}
module_folder=${2:-}
for command in simulate analyze fit records; do
  echo "[${command^^} COMMAND]"
  echo ".nf"
  "$cli" "$command" --help | sed 's/\\/\\e/g; s/^[.'"'"']/\\\&&/'
  echo ".fi"
done
echo "[BASH COMPLETION]"
echo ".nf"
"$cli" completion --help | sed 's/\\/\\e/g; s/^[.'"'"']/\\\&&/'
echo ".fi"
if [ -n "$module_folder" ]; then
  cat <<TEXT
[FILES]
.TP
.I tscsim-cli-figures.so
The figure module, which draws every figure (\\fB\\-\\-plot\\fR, \\fB\\-\\-plot\\-arrhenius\\fR) and
which the tool opens only to draw. It is looked for beside the tool and in
.I $module_folder
from the tool's folder, never through the environment or the working folder.
Without it each figure fails in one line with status 1, after the same output.
TEXT
fi
cat <<'TEXT'
[SEE ALSO]
.BR tscsim (1)
TEXT

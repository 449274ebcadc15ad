#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The extra sections of tscsim-cli(1) for help2man: each command's own help,
# and how to have the Bash completion, as preformatted text.
#
#   scripts/man_sections.sh TSCSIM-CLI > sections.h2m
set -euo pipefail
cli=${1:?usage: man_sections.sh TSCSIM-CLI}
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
cat <<'TEXT'
[SEE ALSO]
.BR tscsim (1)
TEXT

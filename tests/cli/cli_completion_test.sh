#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Bash completion that `tscsim-cli completion bash` prints agrees with
# the commands: at the first word the commands --help lists; for each
# command the options its help lists, each of which the parser knows; after
# an option with words, the words the parser names when it refuses a value,
# each of which it accepts; file names after an option whose value is a file
# and as the operands of the commands that read files. Where shellcheck is
# installed, it finds nothing in the script.
set -uo pipefail
export LC_ALL=C  # the order sort gives
cli=${TSCSIM_CLI:?path of tscsim-cli}
# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

script=$("$cli" completion bash)
check "completion bash: status" 0 "$?"
# shellcheck disable=SC1090
source <(printf '%s\n' "$script")
complete_line() {  # words...: what completion offers for the last one
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _tscsim_cli
  printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}
if command -v shellcheck >/dev/null; then
  check "shellcheck" "" "$(shellcheck -s bash - <<<"$script" 2>&1)"
fi

commands=$("$cli" --help | sed -n '/^Commands/,/^$/s/^  \([a-z]\+\) .*/\1/p' | sort | xargs)
check "the commands --help lists" 4 "$(wc -w <<<"$commands")"
check "commands at the first word" "$commands" "$(complete_line tscsim-cli '')"
check "no command past the first word" "" "$(complete_line tscsim-cli --precise '')"

# Completion runs in a folder holding two files; the second, starting with
# "-", completes only where a file name is wanted, not an option.
cd "$scratch" || exit 1
touch -- zz-curve.tsv -zz-values.tsv
# The words a refusal lists: "--kinetics takes first, second or otor, not 'zz'".
# Forms that take a value of their own (column=NAME) are no words to offer.
refused_words() {  # command words...: the words the parser names for a bad value zz
  "$cli" "$@" zz --help 2>&1 | sed -n "s/.* takes \([a-zA-Z=-]*\(, [a-zA-Z=-]*\)* or [a-zA-Z=-]*\), not 'zz'$/\1/p" |
    sed 's/, / /g; s/ or / /' | xargs -n1 | sed 's/=.*/=/' | sort | xargs
}
worded=0

for command in "" simulate analyze fit; do
  words=(tscsim-cli ${command:+"$command"})
  label=${command:-tscsim-cli}
  help=$("$cli" ${command:+"$command"} --help)
  options=$(sed -n 's/^  \(-h, \)\?\(--[a-z-]*\).*/\2/p' <<<"$help" | sort | xargs)
  check "$label: options as --help lists them" "$options" "$(complete_line "${words[@]}" --)"
  check "$label: --help lists options" "yes" "$([ "$(wc -w <<<"$options")" -ge 10 ] && echo yes)"
  for option in $options; do
    case $("$cli" ${command:+"$command"} "$option" 2>&1) in
      *"unknown option"* | *"is ambiguous"*) check "$label: the parser knows $option" "known" "unknown" ;;
    esac
  done

  # Operands: file names for the commands whose usage names FILE operands.
  operand_files=no
  head -n 1 <<<"$help" | grep -q 'FILE' && operand_files=yes
  expected_operand=
  [ "$operand_files" = yes ] && expected_operand=zz-curve.tsv
  check "$label: operands" "$expected_operand" "$(complete_line "${words[@]}" --help zz)"
  [ "$operand_files" = yes ] && expected_operand="-zz-values.tsv zz-curve.tsv"

  # Values: each option with a value, by its placeholder in the help.
  while read -r option placeholder; do
    offered=$(complete_line "${words[@]}" "$option" '')
    case $placeholder in
      FILE | *.tsv)
        check "$label: $option completes file names" "-zz-values.tsv zz-curve.tsv" "$offered"
        check "$label: $option completes a file name starting with -" "-zz-values.tsv" \
          "$(complete_line "${words[@]}" "$option" -zz)"
        ;;
      *)
        refused=$(refused_words ${command:+"$command"} "$option")
        if [ -n "$refused" ]; then
          check "$label: $option offers the words the parser names" "$refused" "$offered"
          worded=$((worded + 1))
          for word in $offered; do
            # A word ending in = is the start of one: column=NAME. A word
            # that needs another option (poisson, --signal counts) is taken
            # where the parser does not refuse the word itself.
            [[ $word == *= ]] && continue
            case $("$cli" ${command:+"$command"} "$option" "$word" --help 2>&1 >/dev/null) in
              *"not '$word'"*) check "$label: the parser takes $option $word" "taken" "refused" ;;
            esac
          done
        else
          # No words of its own: the operands' completion, as for any word.
          check "$label: $option offers what an operand does" "$expected_operand" "$offered"
        fi
        ;;
    esac
  done < <(sed -n 's/^  \(--[a-z-]*\)=\([^ ]*\).*/\1 \2/p' <<<"$help")
done
# records takes --help alone, and file names.
COMP_WORDS=(tscsim-cli records --) COMP_CWORD=2 COMPREPLY=()
_tscsim_cli
check "records: options" "--help" "${COMPREPLY[*]}"
check "records: operands" "zz-curve.tsv" "$(complete_line tscsim-cli records zz)"
# fit's --kinetics, --distribution, --background, --weights and --signal,
# analyze's --background and --signal, simulate's --signal.
check "options whose words the parser names" 8 "$worded"

for shell_arguments in "" "zsh" "bash bash"; do
  read -ra arguments <<<"$shell_arguments"
  "$cli" completion "${arguments[@]}" >/dev/null 2>&1
  check "completion ${shell_arguments:-without a shell}: status" 2 "$?"
done
check "completion --help" "Usage: tscsim-cli completion bash" "$("$cli" completion --help | head -n 1)"

finish_checks "the Bash completion offers what the commands read"

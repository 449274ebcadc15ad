# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the shell tests: check NAME EXPECTED ACTUAL records a failure
# with both texts quoted; finish_checks ends the test by the count.
failures=0

check() {
  if [ "$2" != "$3" ]; then
    echo "FAIL: $1"
    echo "  expected: $(printf '%q' "$2")"
    echo "  actual:   $(printf '%q' "$3")"
    failures=$((failures + 1))
  fi
}

finish_checks() {  # what passed
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
  echo "$1"
}

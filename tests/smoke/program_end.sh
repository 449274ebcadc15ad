# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the smoke tests. expect_clean_end HOW: waits up to 20 s for the
# program $pid to end after HOW, and fails (with the caller's fail) unless
# it ended with exit code 0.
expect_clean_end() {
  for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then fail "the program still runs 20 s after $1"; fi
  local status=0
  wait "$pid" || status=$?
  pid=""
  [ "$status" -eq 0 ] || fail "the program ended with exit code $status"
}

# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the command-line tests: runs of the tool with their streams and
# status, runs with one system call failing, a scratch folder removed at the
# end, and small file systems to fill up.
cli=${TSCSIM_CLI:?path of tscsim-cli}
fail_calls=${TSCSIM_FAIL_CALLS:?path of the fail_calls library}
# shellcheck disable=SC2034  # read by the tests that source this file
tab=$'\t'

# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

run_command() {  # runs a command; sets out, err, status
  local o e
  o=$(mktemp) e=$(mktemp)
  "$@" >"$o" 2>"$e"
  # shellcheck disable=SC2034  # the results, read by the tests that source this file
  status=$?
  # shellcheck disable=SC2034
  out=$(cat "$o") err=$(cat "$e")
  rm -f "$o" "$e"
}
run() { run_command "$cli" "$@"; }
failing() {  # call:errno, folder, arguments: runs the tool with that call failing below the folder
  local call=$1 folder=$2
  shift 2
  run_command env TSCSIM_FAIL="$call" TSCSIM_FAIL_DIR="$folder" LD_PRELOAD="$fail_calls" "$cli" "$@"
}

scratch=$(mktemp -d)
mounted=()
clean_up() {
  local m
  for m in "${mounted[@]}"; do umount "$m"; done
  rm -rf "$scratch"
}
trap clean_up EXIT

mount_small_disk() {  # folder: a 64 KiB file system on it; false where mounting is not allowed
  mkdir -p "$1" && mount -t tmpfs -o size=64k tmpfs "$1" 2>/dev/null && mounted+=("$1")
}
fill_disk() {  # folder: fills its file system up
  dd if=/dev/zero of="$1/filler" bs=1k 2>/dev/null
  return 0
}

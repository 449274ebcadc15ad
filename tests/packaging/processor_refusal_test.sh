#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Configuring for a processor, or with a compiler, whose long double is not
# the x87's 80-bit format stops at once with a message that says why.
#
#   tests/packaging/processor_refusal_test.sh SOURCE_FOLDER
set -uo pipefail
source_folder=${1:?usage: processor_refusal_test.sh SOURCE_FOLDER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

refusal() {  # NAME EXPECTED-WORDS CMAKE-ARGUMENTS...: configure must fail saying EXPECTED-WORDS
  local name=$1 words=$2
  shift 2
  local log
  log=$(cmake -S "$source_folder" -B "$scratch/$name" -DTSCSIM_WINDOW=OFF -DTSCSIM_BENCH=OFF \
    -DTSCSIM_PYTHON=OFF "$@" 2>&1)
  local status=$?
  check "$name: configure fails" "1" "$status"
  case "$log" in *"$words"*) ;; *) check "$name: says why" "$words" "$log" ;; esac
}

refusal arm "builds only for x86-64 (amd64), not for 'aarch64'" \
  -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR=aarch64
refusal short-long-double "needs long double to be the x87's 80-bit extended format" \
  -DCMAKE_CXX_FLAGS=-mlong-double-64

finish_checks "other processors refused"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds tscsim and makes its Debian package, build/package/tscsim_<version>_amd64.deb,
# then checks it with lintian (which must find no error). Install it with
#   apt-get install ./build/package/tscsim_<version>_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh "$@"
rm -rf build/package
(cd build && cpack -G DEB -B package >/dev/null)
deb=$(ls build/package/tscsim_*_amd64.deb)
# Its tags (warnings too) go to the terminal; only errors fail.
lintian --fail-on error "$deb" 2> >(grep -v 'running with root privileges' >&2) || {
  echo "lintian found errors in $deb" >&2
  exit 1
}
echo "$deb"

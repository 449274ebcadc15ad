#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The Debian package that CPack makes of the build folder: its name and
# control fields (library dependencies computed, amd64 only), its files,
# lintian finds no error in it, and the tool inside runs as the built one.
#
#   tests/packaging/package_test.sh BUILD_FOLDER SOURCE_FOLDER
set -uo pipefail
build=${1:?usage: package_test.sh BUILD_FOLDER SOURCE_FOLDER}
source_folder=${2:?usage: package_test.sh BUILD_FOLDER SOURCE_FOLDER}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# shellcheck source=tests/check.sh
source "$(dirname "${BASH_SOURCE[0]}")/../check.sh"

version=$(sed -n 's/^project(tscsim VERSION \([0-9.]*\).*/\1/p' "$source_folder/CMakeLists.txt")
check "the citation's version" "$version" "$(sed -n 's/^version: //p' "$source_folder/CITATION.cff")"
check "the citation's release date" "$(sed -n 's/^set(TSCSIM_RELEASE_DATE \(.*\))$/"\1"/p' "$source_folder/CMakeLists.txt")" \
  "$(sed -n 's/^date-released: //p' "$source_folder/CITATION.cff")"

(cd "$build" && cpack -G DEB -B "$scratch" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb="$scratch/tscsim_${version}_amd64.deb"
[ -f "$deb" ] || { echo "FAIL: no $deb"; ls "$scratch"; exit 1; }

field() { dpkg-deb -f "$deb" "$1"; }
check "package" "tscsim" "$(field Package)"
check "version" "$version" "$(field Version)"
check "architecture" "amd64" "$(field Architecture)"
depends=$(field Depends)
for library in 'libc6 (>=' 'libstdc++6 (>=' 'libqt6widgets6 (>=' 'libqt6charts6 (>=' 'libsundials-cvode6 (>=' 'qt6-qpa-plugins'; do
  case "$depends" in *"$library"*) ;; *) check "depends on $library" "$library" "$depends" ;; esac
done
check "recommends" "fonts-horai-umefont, qt6-translations-l10n, fonts-dejavu-core, python3, python3-numpy" \
  "$(field Recommends)"
case "$(field Description)" in *"80-bit"*"amd64"*|*"amd64"*"80-bit"*) ;; *) check "description says why amd64" "80-bit" "$(field Description)" ;; esac

contents=$(dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|')
for file in /usr/bin/tscsim /usr/bin/tscsim-cli /usr/bin/tscsim-lab \
  /usr/share/man/man1/tscsim.1.gz /usr/share/man/man1/tscsim-cli.1.gz /usr/share/man/man1/tscsim-lab.1.gz \
  /usr/share/applications/tscsim.desktop /usr/share/metainfo/io.github.tscsim.tscsim.metainfo.xml \
  /usr/share/applications/tscsim-lab.desktop /usr/share/metainfo/io.github.tscsim.tscsim_lab.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/tscsim.svg /usr/share/icons/hicolor/48x48/apps/tscsim.png \
  /usr/share/icons/hicolor/scalable/apps/tscsim-lab.svg /usr/share/icons/hicolor/48x48/apps/tscsim-lab.png \
  /usr/share/bash-completion/completions/tscsim-cli \
  /usr/share/doc/tscsim/copyright /usr/share/doc/tscsim/changelog.gz \
  /usr/lib/python3/dist-packages/tscsim.pyi; do
  grep -qx "$file" <<<"$contents" || check "packaged $file" "present" "missing"
done
grep -q '^/usr/lib/python3/dist-packages/tscsim\.cpython-.*\.so$' <<<"$contents" ||
  check "packaged Python module" "present" "missing"
grep -q '^/usr/lib/\(.*/\)\?tscsim/tscsim-cli-figures\.so$' <<<"$contents" ||
  check "packaged figure module" "present" "missing"

# Errors fail (so does lintian failing to run); warnings and notes are shown.
tags=$(lintian --fail-on error "$deb" 2>"$scratch/lintian.err")
lintian_status=$?
[ -n "$tags" ] && echo "$tags"
check "lintian errors" "" "$(grep '^E:' <<<"$tags")"
check "lintian's status" "0" "$lintian_status$(grep -v 'running with root privileges' "$scratch/lintian.err")"

# Stripped and moved under /usr, the tool still prints what the built one does.
dpkg-deb -x "$deb" "$scratch/root"
check "packaged tool" "$("$build/tscsim-cli" --precise --end 600)" "$("$scratch/root/usr/bin/tscsim-cli" --precise --end 600)"
# It finds its figure module there, and draws what the built one draws.
"$build/tscsim-cli" --end 300 --plot "$scratch/built.svg" >/dev/null
check "packaged tool: plot" "0 " "$("$scratch/root/usr/bin/tscsim-cli" --end 300 --plot "$scratch/packaged.svg" 2>&1 >/dev/null; echo "$? ")"
cmp -s "$scratch/built.svg" "$scratch/packaged.svg" || check "packaged tool: the same plot" "same" "different"
# The packaged workbench, stripped, answers as the built one.
check "packaged workbench" "$("$build/tscsim-lab" --version)" "$(env -u DISPLAY "$scratch/root/usr/bin/tscsim-lab" --version 2>&1)"

finish_checks "package checks passed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs a Debian package of tscsim into a fresh, minimal Debian 12 made by
# debootstrap, and uses it there as a new user would: the tool, its manual
# page, the Python module, the window's start without a display.
#
#   scripts/try_package_in_chroot.sh DEB [FOLDER]
#
# FOLDER (default: a new one under /var/tmp) holds the system and is kept,
# so a second try skips debootstrap. Needs root and Debian's archive.
set -euo pipefail
deb=$(realpath "${1:?usage: try_package_in_chroot.sh DEB [FOLDER]}")
root=${2:-$(mktemp -d /var/tmp/tscsim-bookworm.XXXXXX)}
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

if ! command -v debootstrap >/dev/null; then
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi
if [ ! -x "$root/usr/bin/apt-get" ]; then
  echo "== debootstrap: a minimal Debian 12 in $root"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.debootstrap.log" 2>&1 ||
    { tail -20 "$root.debootstrap.log"; exit 1; }
fi

mount -t proc proc "$root/proc"
mount -t devpts devpts "$root/dev/pts"
trap 'umount "$root/dev/pts" "$root/proc"' EXIT
cp "$deb" "$root/tmp/"
name=$(basename "$deb")

inside() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }
echo "== apt-get install ./$name (with what it recommends, as apt does by default)"
inside apt-get update -qq
# man-db is part of a standard Debian system, not of a minimal one.
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "/tmp/$name" man-db >/dev/null
echo "== tscsim-cli --version"
inside tscsim-cli --version
echo "== tscsim-cli on the defaults, first rows"
inside tscsim-cli | head -3
echo "== man tscsim-cli, first lines"
inside env MANPAGER=cat COLUMNS=80 man tscsim-cli | head -8
echo "== python3 -c 'import tscsim'"
inside python3 -c 'import tscsim; print("tscsim", tscsim.__version__, "from", tscsim.__file__)'
echo "== tscsim without a display"
inside tscsim || echo "(exit status $?)"
echo "== tscsim on a display (Xvfb): the windows it shows"
inside env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends xvfb xauth x11-utils >/dev/null
inside xvfb-run -a sh -c 'tscsim & sleep 5; xwininfo -root -tree | grep -E "Form1|tscsim"; kill $!'
echo "== dpkg -L tscsim | wc -l: $(inside dpkg -L tscsim | wc -l) paths installed"

#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs every Debian package that building, testing and running tscsim need.
# Packages already present are skipped, so a second run costs a few seconds.
set -euo pipefail

packages=(
  # toolchain and test frameworks
  build-essential g++ cmake make pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # bounded nonlinear least squares and covariances for fitting glow curves
  libceres-dev
  # the XML of the luminescence readers' files (XLUM, XSYG)
  libpugixml-dev
  # the stiff rate equations of interacting traps (CVODE's BDF)
  libsundials-dev
  # the Gauss-Kronrod nodes of spread trap depths (Boost.Math, headers only)
  libboost-dev
  # the TOML model files of simulate --model
  libtomlplusplus-dev
  # Gauss-Kronrod quadrature for a heating program with a thermal lag
  libboost-dev
  # tests that compute their references in Python
  python3
  # the Python module (tscsim) and its tests
  pybind11-dev python3-dev python3-numpy python3-pytest
  # scripts/python_figure.py: the README's figure made through the Python module
  python3-matplotlib
  # scripts/compare_fit_speed.py, compare_numpy_speed.py: the fit and simulate timed against scipy
  python3-scipy
  # the checks of the scripts and of the C++ code (scripts/check_*.sh)
  shellcheck clang-tidy clang-format
  # fuzzing and sanitizer runtimes
  clang libclang-rt-14-dev
  # the window
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libqt6svg6 qt6-svg-dev qt6-qpa-plugins
  # the toolkit's own texts (file dialogs, questions) in Japanese
  qt6-translations-l10n
  # the workbench's own Japanese: lupdate/lrelease and CMake's Qt6LinguistTools
  qt6-l10n-tools qt6-tools-dev
  # Japanese proportional faces standing in for the window's fonts
  fonts-horai-umefont fontconfig
  # the Latin sans face of the command line's figures
  fonts-dejavu-core
  # a real X server for smoke tests and screenshots
  xvfb xauth xdotool x11-apps x11-utils imagemagick
  # the manual page of tscsim-cli, made from its --help; the icon's fixed
  # sizes drawn from its SVG
  help2man librsvg2-bin
  # the tests render the manual pages (groff with preconv)
  groff-base
  # checks of the desktop entry, the AppStream metainfo and the Debian package
  desktop-file-utils appstream lintian
  # what CPack reads the libraries of the package's programs with
  file
  # a real window manager for the desktop smoke test
  openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

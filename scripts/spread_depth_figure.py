#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes docs/spread-depth.png, the figure of the README's section "Spread
trap depths": one first-order level at one depth and with its depth spread
as a Gaussian of sigma 0.05 and 0.1 eV, through the Python module. Needs the
module built (bash scripts/build.sh) and matplotlib (scripts/install-deps.sh
installs both):

    PYTHONPATH=build/python python3 scripts/spread_depth_figure.py docs/spread-depth.png
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display needed

# The README's example, line for line, but for where the figure goes.
import numpy as np, matplotlib.pyplot as plt, tscsim
level = {"E": 1.0, "nu": 1e12, "Nt": 1e12}
for sigma in [0, 0.05, 0.1]:
    trap = dict(level, dist="gauss", sigma=sigma) if sigma else level
    r = tscsim.simulate([trap], start=150, end=500, step=0.25, rate=1)  # filled at 150 K
    half = r.temperature[r.current >= r.current.max() / 2]
    print(f"sigma {sigma} eV: peak {r.temperature[r.current.argmax()]:.2f} K, "
          f"{r.current.max() * 1e9:.4f} nA, half width {half[-1] - half[0]:.2f} K")
    plt.plot(r.temperature, r.current * 1e9, label=f"σ = {sigma} eV")
plt.xlim(250, 500); plt.xlabel("Temperature (K)"); plt.ylabel("Current (nA)"); plt.legend(); plt.savefig(sys.argv[1], dpi=100)

#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes docs/python-fit.png, the figure of the README's section "From Python",
with the section's example itself. Needs the module built (bash
scripts/build.sh) and matplotlib (scripts/install-deps.sh installs both):

    PYTHONPATH=build/python python3 scripts/python_figure.py docs/python-fit.png
"""

import sys

import matplotlib

matplotlib.use("Agg")  # no display needed

# The README's example, line for line, but for where the figure goes.
import numpy as np, matplotlib.pyplot as plt, tscsim
traps = [{"E": 0.70, "nu": 1e9, "Nt": 1e12}, {"E": 1.05, "nu": 1e12, "Nt": 3e12}]
sim = tscsim.simulate(traps, start=250, end=470, step=1, rate=0.1)  # K, K, K, K/s
measured = sim.current * (1 + 0.01 * np.random.default_rng(1).standard_normal(sim.current.size))
result = tscsim.fit([(sim.temperature, measured, 0.1)], peaks=2)
for p in result.peaks: print(f"E {p['E']:.4f} ± {p['E_sd']:.4f} eV, ν {p['nu']:.3g} /s, n0 {p['n0']:.4g} cm-2")
plt.plot(sim.temperature, measured, ".", color="0.6", label="measured")
for k, column in enumerate(result.components.T, 1): plt.plot(sim.temperature, column, label=f"peak {k}")
plt.plot(sim.temperature, result.components.sum(axis=1), "k", label=f"fit, FOM {result.fom_percent:.2f} %")
plt.xlabel("Temperature (K)"); plt.ylabel("Current (A)"); plt.legend(); plt.savefig(sys.argv[1], dpi=100)

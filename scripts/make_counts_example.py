#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes examples/tl-counts.tsv, the README's weighted fit of a counts curve:
two first-order peaks from the module's own kinetics, counted in 1 K
channels at 2 K/s (one photon per released electron, 1 cm2), over dark
counts and the rising incandescence of a hot planchet, each channel drawn
from Poisson's distribution with a fixed seed. Needs the module built:

    PYTHONPATH=build/python python3 scripts/make_counts_example.py examples/tl-counts.tsv
"""

import sys

import numpy as np
import tscsim

RATE = 2.0  # K/s
CHANNEL = 1.0  # K
ELEMENTARY_CHARGE = 1.602176634e-19  # C
traps = [{"E": 1.10, "nu": 1e12, "Nt": 4e5}, {"E": 1.45, "nu": 1e14, "Nt": 6e5}]
sim = tscsim.simulate(traps, start=300, end=620, step=CHANNEL, rate=RATE)
photons = sim.current / ELEMENTARY_CHARGE * (CHANNEL / RATE)
dark, glow, length = 15.0, 3000.0, 20.0  # counts, counts at the last channel, K
background = dark + glow * np.exp((sim.temperature - sim.temperature[-1]) / length)
counts = np.random.default_rng(3).poisson(photons + background)

with open(sys.argv[1], "w", encoding="utf-8") as out:
    out.write("# synthetic TL: E 1.10 and 1.45 eV, nu 1e12 and 1e14 /s, 4e5 and 6e5 photons, 2 K/s,\n")
    out.write("# 1 K channels, over 15 dark counts + 3000 exp((T - 620 K)/20 K); Poisson counts, seed 3\n")
    out.write("T_K\tcounts\n")
    for t, c in zip(sim.temperature, counts):
        out.write(f"{t:g}\t{c}\n")

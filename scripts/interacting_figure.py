#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Makes docs/interacting-dose.png, the figure of the README's section
"Interacting traps": the model of examples/two-traps.toml at three doses,
through the Python module. Needs the module built (bash scripts/build.sh)
and matplotlib (scripts/install-deps.sh installs both):

    PYTHONPATH=build/python python3 scripts/interacting_figure.py docs/interacting-dose.png
"""

import sys
import tomllib

import matplotlib

matplotlib.use("Agg")  # no display needed

# The README's example, line for line, but for where the figure goes.
import numpy as np, matplotlib.pyplot as plt, tscsim
model = tomllib.load(open("examples/two-traps.toml", "rb"))
for dose in [0.05, 0.2, 1.0]:  # the traps' filled fraction after irradiation
    for trap in model["trap"]: trap["n0"] = dose * trap["N"]
    model["centre"][0]["m0"] = sum(trap["n0"] for trap in model["trap"])  # a hole for each electron
    r = tscsim.simulate_model(model)
    top = (r.tl[1:-1] > r.tl[:-2]) & (r.tl[1:-1] >= r.tl[2:])  # the rows above both neighbours
    print(f"dose {dose}: TL peaks at", ", ".join(f"{t:.1f} K" for t in r.temperature[1:-1][top]))
    plt.plot(r.temperature, r.tl / r.tl.max(), label=f"n0/N = {dose}")
plt.xlabel("Temperature (K)"); plt.ylabel("TL, scaled to its largest"); plt.legend(); plt.savefig(sys.argv[1], dpi=100)

// SPDX-License-Identifier: MIT
#pragma once
// The currents of several independent trap levels on a grid of temperatures.

#include <cstddef>
#include <span>

#include "kinetics/current_rows.h"
#include "kinetics/row_temperatures.h"
#include "kinetics/trap.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// Computes the rows of `temperatures` in order, handing each to `rows` as it
// is done: the loop every simulation runs. Temperatures at or
// above the heating's start; area in cm^2. Asks `interruption` every so
// many rows (SilentAbort when it says stop). On `threads` threads in
// blocks (kinetics/row_blocks.h): the same rows, bit for bit, in the same
// order, for any number.
void simulateRows(std::span<const Trap> traps, const Heating& heating, double area, const RowTemperatures& temperatures,
                  CurrentRows& rows, Interruption* interruption = nullptr, unsigned threads = 1);

// Fills `total[i]` with the current of all levels at temperatures[i] (A), and,
// when `perTrap` is not empty, perTrap[i * traps.size() + t] with level t's,
// on `threads` threads; with both columns, each thread writes its blocks
// straight into them.
void simulateCurrents(std::span<const Trap> traps, const Heating& heating, double area,
                      std::span<const double> temperatures, std::span<double> total, std::span<double> perTrap,
                      Interruption* interruption = nullptr, unsigned threads = 1);

// The number of temperatures start + i step for i = 0 ... floor((end - start)
// / step (1 + 1e-9)): the last is the end itself where the step divides the
// range up to rounding. For end at least start and step above 0.
unsigned long long temperatureCount(double start, double end, double step);

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#pragma once
// A run of consecutive rows of a simulation, computed on its own: the unit
// simulateRows (kinetics/simulate.h) works in and that threads share out
// (kinetics/row_blocks.h), since a row's values do not depend on the block
// it falls in.

#include <cstddef>
#include <span>

#include "kinetics/distributed_curve.h"
#include "kinetics/row_temperatures.h"

namespace tsc::kinetics {

// Rows first ... first + count - 1 of `temperatures` for the levels'
// `curves`: row i's total at totals[i], level t's current at
// perTrap[i * curves.size() + t]. Each level's block in one loop (its E2
// and exponentials vectorised), then each row's sum in the traps' order:
// the same bits as row by row. Reads nothing but its arguments and writes
// nothing but the two spans: blocks of one grid may be computed in any
// order, at once.
void computeBlock(std::span<const DistributedCurve> curves, const RowTemperatures& temperatures, std::size_t first,
                  std::size_t count, std::span<double> totals, std::span<double> perTrap);

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#pragma once
// A run of consecutive rows of a simulation, computed on its own: the unit
// simulateRows (kinetics/simulate.h) works in, and that threads may share
// out, since a row's values do not depend on the block it falls in.

#include <cstddef>
#include <span>
#include <vector>

#include "kinetics/distributed_curve.h"
#include "kinetics/row_temperatures.h"

namespace tsc::kinetics {

struct CurrentBlock {
    std::vector<double> temperatures;  // K, the block's rows
    std::vector<double> perTrap;       // A, level t's current at row i at [t * rows + i]
    std::vector<double> totals;        // A, the levels' sum at each row, added in the traps' order
};

// Rows first ... first + count - 1 of `temperatures` for the levels'
// `curves`, into `block` (resized to count rows; its storage kept for the
// next call). Reads nothing but its arguments and writes nothing but
// `block`: blocks of one grid may be computed in any order, at once.
void computeBlock(std::span<const DistributedCurve> curves, const RowTemperatures& temperatures, std::size_t first,
                  std::size_t count, CurrentBlock& block);

}  // namespace tsc::kinetics

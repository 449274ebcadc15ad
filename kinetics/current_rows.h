// SPDX-License-Identifier: MIT
#pragma once
// Where simulateRows (kinetics/simulate.h) puts its rows as it computes
// them: the caller implements it, to fill arrays in place or to print a
// table of any length without holding it.

#include <cstddef>
#include <span>

namespace tsc::kinetics {

class CurrentRows {
public:
    // Row `index` at `temperature` (K): the current of all levels and each
    // level's, in the order of the traps (A). `perTrap` lasts for the call.
    virtual void row(std::size_t index, double temperature, double total, std::span<const double> perTrap) = 0;

protected:
    ~CurrentRows() = default;
};

}  // namespace tsc::kinetics

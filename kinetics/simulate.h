#pragma once
// The currents of several independent trap levels on a grid of temperatures.

#include <cstddef>
#include <span>

#include "kinetics/trap.h"

namespace tsc::kinetics {

// Fills `total[i]` with the current of all levels at temperatures[i] (A), and,
// when `perTrap` is not empty, perTrap[i * traps.size() + t] with level t's.
// Temperatures at or above the heating's start; area in cm^2.
void simulateCurrents(std::span<const Trap> traps, const Heating& heating, double area,
                      std::span<const double> temperatures, std::span<double> total, std::span<double> perTrap);

}  // namespace tsc::kinetics

// SPDX-License-Identifier: MIT
#pragma once
// The currents of trap levels and dipole populations together on a grid of
// temperatures: a depolarisation current beside the traps' own.

#include <span>

#include "kinetics/current_rows.h"
#include "kinetics/dipole.h"
#include "kinetics/row_temperatures.h"
#include "kinetics/trap.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// As simulateRows (kinetics/simulate.h), each row's parts the traps'
// currents in their order and then the dipoles' (A); their sum the total.
// On `threads` threads as simulateRows.
void simulateTrapAndDipoleRows(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating,
                               double area, const RowTemperatures& temperatures, CurrentRows& rows,
                               Interruption* interruption = nullptr, unsigned threads = 1);

// The same rows written in place, as simulateCurrents (kinetics/simulate.h)
// writes them: total[i], and parts[i * (traps + dipoles) + p].
void simulateTrapAndDipoleCurrents(std::span<const Trap> traps, std::span<const Dipole> dipoles, const Heating& heating,
                                   double area, const RowTemperatures& temperatures, std::span<double> total,
                                   std::span<double> parts, Interruption* interruption = nullptr, unsigned threads = 1);

}  // namespace tsc::kinetics

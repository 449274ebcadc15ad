// SPDX-License-Identifier: MIT
#pragma once
// The interacting traps (kinetics/interacting_model.h) integrated in time
// by SUNDIALS CVODE: BDF with a dense Jacobian given analytically (the
// levels all couple through the band, so there is no band structure to
// exploit), rows at the requested times from CVODE's own interpolation.

#include <cstddef>
#include <span>
#include <string>

#include "kinetics/heating_program.h"
#include "kinetics/interacting_model.h"
#include "kinetics/interacting_rates.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// Tolerances on every density: rtol relative, atol a fraction of the charge
// put in (the sum of m0), whatever the capacities, and 1e-20 of that for the
// band, whose n_c the TL follows however few it holds. The defaults hold TL and
// occupancies to 1e-6 relative (TL at every row down to 1e-6 of its peak)
// and charge neutrality to 1e-9 of the charge
// (tests/kinetics/interacting_accuracy_test).
struct InteractingSolverSettings {
    RateEquationForm form = RateEquationForm::Full;
    double relativeTolerance = 1e-10;
    double absoluteTolerance = 1e-20;
};

// Each row is checked: simulateInteracting fails once the charge has moved
// by more than kNeutralityLimit of the charge put in, a thousand times what
// the default tolerances give.
inline constexpr double kNeutralityLimit = 1e-6;

struct InteractingRow {
    double time = 0;                  // s
    double temperature = 0;           // K
    double recombinationRate = 0;     // TL, photons cm^-3 s^-1
    double freeElectrons = 0;         // n_c, cm^-3
    std::span<const double> traps;    // n_i, cm^-3
    std::span<const double> centres;  // m_j, cm^-3
    // (n_c + sum n_i - sum m_j - (n_c0 + sum n_i0 - sum m_j0)) / sum m_j0,
    // the solver's error; the quasi-equilibrium's n_c, which is no state of
    // its own, left out (compare it with the traps' to judge that form).
    double neutralityDeviation = 0;
};

// What CVODE did for one simulateInteracting, summed over the fresh starts
// at the heating program's joins: where the time goes.
struct InteractingSolverStatistics {
    long steps = 0;
    long rightHandSides = 0;  // evaluations of the rates
    long jacobians = 0;       // evaluations of the analytic Jacobian
    long factorisations = 0;  // LU factorisations of I - gamma J
    long newtonIterations = 0;
    long errorTestFailures = 0;  // steps refused and taken again
};

// atol's range, a fraction of the charge put in: below 1e-30 CVODE's
// steps fail; above 1e-3 the TL was off by 0.6 % at 1e300.
inline constexpr double kLeastAbsoluteTolerance = 1e-30;
inline constexpr double kMostAbsoluteTolerance = 1e-3;
// "atol must be from 1e-30 to 0.001 (of the charge put in)"
std::string atolRangeText();

// Throws std::runtime_error in one line for a row beyond kNeutralityLimit
// (or not a number).
void checkNeutrality(const InteractingRow& row);

// Throws std::runtime_error in one line for a quasi-equilibrium row whose
// band holds more electrons than `chargePutIn` (sum m0, cm^-3), the whole
// charge: the form no longer holds there.
void checkQuasiEquilibrium(const InteractingRow& row, double chargePutIn);

class InteractingRows {
public:
    // `row`'s spans last for the call.
    virtual void row(std::size_t index, const InteractingRow& row) = 0;

protected:
    ~InteractingRows() = default;
};

// The rows at `times` (s from the start of `heating`, 0 or more, rising),
// in order. Throws std::invalid_argument for a model findModelFault or
// findFormFault refuses or bad settings, std::runtime_error with CVODE's
// message when it fails or for a row that lost charge (above).
// Asks `interruption` every so many rows. Returns what CVODE did.
InteractingSolverStatistics simulateInteracting(const InteractingModel& model, const HeatingProgram& heating,
                                                std::span<const double> times,
                                                const InteractingSolverSettings& settings, InteractingRows& rows,
                                                Interruption* interruption = nullptr);

}  // namespace tsc::kinetics

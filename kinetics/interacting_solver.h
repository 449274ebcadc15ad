// SPDX-License-Identifier: MIT
#pragma once
// The interacting traps (kinetics/interacting_model.h) integrated in time
// by SUNDIALS CVODE: BDF with a dense Jacobian given analytically (the
// levels all couple through the band, so there is no band structure to
// exploit), rows at the requested times from CVODE's own interpolation.

#include <cstddef>
#include <span>

#include "kinetics/heating_program.h"
#include "kinetics/interacting_model.h"
#include "kinetics/interacting_rates.h"
#include "model/interruption.h"

namespace tsc::kinetics {

// Tolerances on the scaled state (fractions of the largest capacity). The
// defaults hold TL and occupancies to 1e-6 relative and charge neutrality to
// 1e-9 of the centres' holes (tests/kinetics/interacting_accuracy_test).
struct InteractingSolverSettings {
    RateEquationForm form = RateEquationForm::Full;
    double relativeTolerance = 1e-10;
    double absoluteTolerance = 1e-20;
};

struct InteractingRow {
    double time = 0;                  // s
    double temperature = 0;           // K
    double recombinationRate = 0;     // TL, photons cm^-3 s^-1
    double freeElectrons = 0;         // n_c, cm^-3
    std::span<const double> traps;    // n_i, cm^-3
    std::span<const double> centres;  // m_j, cm^-3
    // (n_c + sum n_i - sum m_j - (n_c0 + sum n_i0 - sum m_j0)) / sum m_j0:
    // the solver's error in the full form; in quasi-equilibrium the free
    // electrons the form neglects.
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

class InteractingRows {
public:
    // `row`'s spans last for the call.
    virtual void row(std::size_t index, const InteractingRow& row) = 0;

protected:
    ~InteractingRows() = default;
};

// The rows at `times` (s from the start of `heating`, 0 or more, rising),
// in order. Throws std::invalid_argument for a model findModelFault refuses
// or bad settings, std::runtime_error with CVODE's message when it fails.
// Asks `interruption` every so many rows. Returns what CVODE did.
InteractingSolverStatistics simulateInteracting(const InteractingModel& model, const HeatingProgram& heating,
                                                std::span<const double> times,
                                                const InteractingSolverSettings& settings, InteractingRows& rows,
                                                Interruption* interruption = nullptr);

}  // namespace tsc::kinetics

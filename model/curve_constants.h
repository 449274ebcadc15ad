// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "model/curve.h"

namespace tsc {

// The quantities derived once per calculation, before the first row.
struct CurveConstants {
    double energyJoules = 0;            // E_J = q * E
    double amplitude = 0;               // A = q * S_s * N * nu
    double weight = 0;                  // h = (Tend - To) / n, the weight of every interval
    std::int32_t firstTemperature = 0;  // T0 = To truncated toward zero
};

// The values the window's model computes with, rounded as it rounds them;
// not CODATA (the kinetics and the analysis use kinetics/physical_constants.h).
inline constexpr double kModelElementaryCharge = 1.602e-19;  // C
inline constexpr double kModelElectronCharge = -1.602e-19;   // C
inline constexpr double kModelBoltzmann = 1.38e-23;          // J/K
inline constexpr float kDensityScale = 10000.0f;
inline constexpr double kAreaScale = 1e-4;
inline constexpr float kTrapezoidFactor = 0.5f;

// Computes the derived quantities in order, each one chain of extended
// operations rounded to double once at its end; raises the fault of the first
// one that fails. Must run inside an fpu::Scope.
CurveConstants deriveCurveConstants(const CurveInputs& inputs);

}  // namespace tsc

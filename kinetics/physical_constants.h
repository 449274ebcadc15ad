// SPDX-License-Identifier: MIT
#pragma once
// The physical constants of the kinetics and of the analysis of its curves,
// CODATA 2018: exact in SI since the 2019 redefinition. Header-only, so the
// analysis reads them without linking the kinetics. (The window's model keeps
// its own rounded values, in model/curve_constants.h.)

namespace tsc::kinetics {

inline constexpr double kElementaryCharge = 1.602176634e-19;  // C
inline constexpr double kBoltzmannEv = 8.617333262e-5;        // eV/K

}  // namespace tsc::kinetics

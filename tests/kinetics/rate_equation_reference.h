// SPDX-License-Identifier: MIT
#pragma once
// A reference for the interacting traps that shares nothing with the
// engine's solver: the full rate equations, free electrons and all, stepped
// by the classical fourth-order Runge-Kutta method at a fixed step in x87
// extended precision, on a linear ramp or any T(t). Explicit, so meant for models whose
// fastest rate (capture of the free electrons) times the step stays well
// below 1.

#include <functional>
#include <vector>

namespace tsc::testing {

struct ReferenceTrap {
    long double capacity, filled, energy, frequency, retrapping;  // cm^-3, cm^-3, eV, 1/s, cm^3/s
};
struct ReferenceCentre {
    long double capacity, filled, recombination;  // cm^-3, cm^-3, cm^3/s
};

struct ReferenceState {
    long double time;            // s
    std::vector<long double> n;  // each trap's electrons, cm^-3
    std::vector<long double> m;  // each centre's holes, cm^-3
    long double free;            // n_c, cm^-3
    long double light;           // sum Am m n_c, cm^-3 s^-1
};

// The state every `rowSteps` steps of `step` s, `rows` rows from t = 0 (the
// first the start), on T = T0 + beta t; n_c starts at sum m0 - sum n0.
std::vector<ReferenceState> rungeKuttaRows(const std::vector<ReferenceTrap>& traps,
                                           const std::vector<ReferenceCentre>& centres, long double startTemperature,
                                           long double rate, long double step, int rowSteps, int rows);
// The same on T(t) = `temperature`, t in s.
std::vector<ReferenceState> rungeKuttaRows(const std::vector<ReferenceTrap>& traps,
                                           const std::vector<ReferenceCentre>& centres,
                                           const std::function<long double(long double)>& temperature, long double step,
                                           int rowSteps, int rows);

}  // namespace tsc::testing
